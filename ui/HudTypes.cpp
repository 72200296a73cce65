/*
 * Describes the in-level interface classes to the engine's type registry. Each registerType call
 * ties a class to a string, and the field and method rows chained to it tie further strings to
 * member pointers, so scene files and callers that know only a name can reach the members. The
 * strings are therefore part of the stored data: renaming a C++ member needs only its pointer
 * changed here, while changing a string breaks whatever still uses the old one.
 */
#include "ui/HudTypes.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/core/RegistryBuilder.h"
#include "ui/GameEnd.h"
#include "ui/LevelPanelActions.h"
#include "ui/ReplayBadge.h"
#include "ui/RunTally.h"
#include "ui/SaveNotice.h"
#include "ui/ShareTypes.h"
#include "ui/Zor_InGameUiController.h"
#include "ui/scorecardstates.h"
#include "ui/starDisplayer.h"

// Writes into the registry it is given and keeps nothing itself. Since it passes that registry on
// to registerShareTypes, a caller that also registers the share types would register them twice.
void registerHudTypes(engine::TypeRegistry& registry) {
    // The in-level panels share screenshots: wherever the HUD loads, its share does.
    registerShareTypes(registry);
    using Hud = Zor_InGameUiController;
    // The alias only shortens the member pointers; the registered name is the full string.
    // Spellings such as "watchvedio" and "scoreIncrment", and the differing capitals of
    // "OnGamePause" and "onGameResume", are lookup keys and have to stay as the data has them.
    // Counters and timer values are listed next to the object references, so they too can be set
    // by name.
    engine::registerType<Hud>(registry, "Zor_InGameUiController")
        .field("IngameScoreCount", &Hud::IngameScoreCount)
        .field("HudMenu", &Hud::HudMenu)
        .field("watchvedio", &Hud::watchvedio)
        .field("ResumeMenu", &Hud::ResumeMenu)
        .field("GameEndMenu", &Hud::GameEndMenu)
        .field("TimeLimitText", &Hud::TimeLimitText)
        .field("ScoreText", &Hud::ScoreText)
        .field("distanceText", &Hud::distanceText)
        .field("CoinsText", &Hud::CoinsText)
        .field("CurveIncrement", &Hud::CurveIncrement)
        .field("Coins", &Hud::Coins)
        .field("Score", &Hud::Score)
        .field("Distance", &Hud::Distance)
        .field("Health", &Hud::Health)
        .field("ShieldTimerObj", &Hud::ShieldTimerObj)
        .field("MagnetTimerObj", &Hud::MagnetTimerObj)
        .field("TimerObj", &Hud::TimerObj)
        .field("ShieldFill", &Hud::ShieldFill)
        .field("MagnetFill", &Hud::MagnetFill)
        .field("TimerFill", &Hud::TimerFill)
        .field("NitrousFill", &Hud::NitrousFill)
        .field("Nitrous", &Hud::Nitrous)
        .field("CarCheckPointbutton", &Hud::CarCheckPointbutton)
        .field("collectedCoins", &Hud::collectedCoins)
        .field("tempScore", &Hud::tempScore)
        .field("scoreIncrment", &Hud::scoreIncrment)
        .field("GameFailMenu", &Hud::GameFailMenu)
        .field("tempcoincount", &Hud::tempcoincount)
        .field("coinsIncrment", &Hud::coinsIncrment)
        .field("tempdistanceCount", &Hud::tempdistanceCount)
        .field("distanceIncrment", &Hud::distanceIncrment)
        .field("time", &Hud::time)
        .field("shieldTime", &Hud::shieldTime)
        .field("shieldStartTime", &Hud::shieldStartTime)
        .field("ShieldEndTime", &Hud::ShieldEndTime)
        .field("magnetTime", &Hud::magnetTime)
        .field("magnetStartTime", &Hud::magnetStartTime)
        .field("magnetEndTime", &Hud::magnetEndTime)
        .field("timerTime", &Hud::timerTime)
        .field("timerStartTime", &Hud::timerStartTime)
        .field("timerEndTime", &Hud::timerEndTime)
        .method("CheckPointButton", &Hud::CheckPointButton)
        .method("OnGamePause", &Hud::OnGamePause)
        .method("onGameResume", &Hud::onGameResume)
        .method("blurEnable", &Hud::blurEnable)
        .method("HideHud", &Hud::HideHud)
        .method("ShowGamend", &Hud::ShowGamend)
        .method("SaveValues", &Hud::SaveValues)
        .method("ShowAds", &Hud::ShowAds)
        .method("ShowAds2", &Hud::ShowAds2);

    // The numbers are written by hand rather than taken from the enumerators, so this table and
    // the declaration of scorecardstates must be changed together. If only the declaration were
    // reordered, "show_buttons" would still give 2, which would then be another state.
    engine::registerEnum<scorecardstates>(
        registry, {{"show_stars", 0}, {"show_currency", 1}, {"show_buttons", 2}, {"None", 3}});

    // BestScore is the one method listed, so it is the only one that a lookup by name, such as
    // callOnSceneBehaviour makes, can find on this type.
    engine::registerType<GameEnd>(registry, "GameEnd")
        .field("ErnedCurrencyText", &GameEnd::ErnedCurrencyText)
        .field("ScoreText", &GameEnd::ScoreText)
        .field("ScoreGroup", &GameEnd::ScoreGroup)
        .field("buttonGroup", &GameEnd::buttonGroup)
        .field("CurrencyGroup", &GameEnd::CurrencyGroup)
        .field("presentstate", &GameEnd::presentstate)
        .field("InGameUi", &GameEnd::InGameUi)
        .field("valuesDisplay", &GameEnd::valuesDisplay)
        .field("fillStars", &GameEnd::fillStars)
        .field("CoinInfoText", &GameEnd::CoinInfoText)
        .field("toreachScore", &GameEnd::toreachScore)
        .field("toreachBestScore", &GameEnd::toreachBestScore)
        .field("toReachCurrency", &GameEnd::toReachCurrency)
        .field("valueFoeCurrency", &GameEnd::valueFoeCurrency)
        .field("isAchivedNewBest", &GameEnd::isAchivedNewBest)
        .method("BestScore", &GameEnd::BestScore);

    // The class declares no data, hence no field rows. Panel buttons find these methods by name,
    // so a new action needs a row here as well as its declaration.
    engine::registerType<LevelPanelActions>(registry, "LevelPanelActions")
        .method("PauseGame", &LevelPanelActions::PauseGame)
        .method("ResumeGame", &LevelPanelActions::ResumeGame)
        .method("NextLevel", &LevelPanelActions::NextLevel)
        .method("Replay", &LevelPanelActions::Replay)
        .method("BackToMenu", &LevelPanelActions::BackToMenu)
        .method("WatchReplay", &LevelPanelActions::WatchReplay);

    // The badge's private shown and written are left out, so they start from their defaults and
    // the first frame always writes the label.
    engine::registerType<ReplayBadge>(registry, "ReplayBadge")
        .field("panel", &ReplayBadge::panel)
        .field("label", &ReplayBadge::label);

    // metresCounted is the distance already paid for, and a value set through the registry moves
    // that mark: starting from 40, RunTally raises nothing until the car reaches metre 41.
    engine::registerType<RunTally>(registry, "RunTally")
        .field("SpawnPoint", &RunTally::SpawnPoint)
        .field("metresCounted", &RunTally::metresCounted);

    // Registered by name alone: the registry offers no field to set and no method to call on it.
    engine::registerType<SaveNotice>(registry, "SaveNotice");

    // Init is listed so that it can be called by name, like the button methods above.
    engine::registerType<starDisplayer>(registry, "starDisplayer")
        .field("stars", &starDisplayer::stars)
        .field("playerPrefs", &starDisplayer::playerPrefs)
        .field("startoDisplay", &starDisplayer::startoDisplay)
        .method("Init", &starDisplayer::Init);
}
