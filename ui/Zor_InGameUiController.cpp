/*
 * Runs the level's HUD and its end panels from events on the ZorEvents bus. Handlers add to the
 * coin, score and distance totals, and onFrame brings the readouts and power-up gauges up to date
 * from them. A run ends in GameEnd, which saves the totals and shows the scorecard, or in a crash,
 * which shows the fail panel after a delay and can be continued from a checkpoint. runFinished and
 * the fail panel's active state keep the two endings from overlapping.
 */
#include "ui/Zor_InGameUiController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "core/SceneQueries.h"
#include "core/ZorEvents.h"
#include "core/ZorHelper.h"
#include "engine/core/World.h"
#include "sdk/AdsMgr.h"
#include "ui/Readouts.h"
#include "vehicle/CarCheckPoint.h"
#include "vehicle/CarController.h"

namespace {

// Does nothing for an empty reference or an object already in the wanted state, so it can be
// called every frame without repeated switching.
void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.get();
        target != nullptr && target->activeSelf() != active)
        target->setActive(active);
}

bool isActive(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* target = object.get();
    return target != nullptr && target->activeSelf();
}

std::string lowerCase(std::string text) {
    // The character goes in as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void raiseIfHeard(GameEvent& event) {
    if (event.handlerCount() > 0) event.raise();
}

}  // namespace

// Finds the controller by scanning the world instead of keeping a global pointer. isStatic is set
// in onFirstFrame, so a controller that has not reached its first frame is not found and the
// result can be null.
Zor_InGameUiController* Zor_InGameUiController::Static(const engine::World& world) {
    for (engine::SceneObject* object : world.objects()) {
        if (object->destroyed()) continue;
        for (const auto& part : object->components()) {
            auto* controller = dynamic_cast<Zor_InGameUiController*>(part.get());
            if (controller != nullptr && controller->isStatic) return controller;
        }
    }
    return nullptr;
}

// Each subscription made here has its match in onDisable; a handler added to one must be added to
// the other.
void Zor_InGameUiController::onEnable() {
    m_car = findInScene<CarController>(world());
    ZorEvents::AddCoins.subscribe<&Zor_InGameUiController::AddCoins>(*this);
    ZorEvents::AddScore.subscribe<&Zor_InGameUiController::AddScore>(*this);
    ZorEvents::AddDistance.subscribe<&Zor_InGameUiController::AddDistance>(*this);
    ZorEvents::OnGameEnd.subscribe<&Zor_InGameUiController::GameEnd>(*this);
    ZorEvents::OnPlayerShieldPickup.subscribe<&Zor_InGameUiController::OnPlayerShieldPickup>(*this);
    ZorEvents::OnPlayerMagnetPickup.subscribe<&Zor_InGameUiController::OnPlayerMagnetPickup>(*this);
    ZorEvents::OnPlayerTimerPickup.subscribe<&Zor_InGameUiController::OnPlayerTimerPickup>(*this);
    ZorEvents::UpdateNitrous.subscribe<&Zor_InGameUiController::UpdateNitrousFill>(*this);
    ZorEvents::currentGameLevel = world().activeSceneName();
    // A level always starts unpaused, whatever the last scene left behind.
    world().setTimeScale(1.0f);
    TimedLevel = world().find("TimeLimitLevel");
    ZorEvents::ZorActionCall.subscribe<&Zor_InGameUiController::OnZorAction>(*this);
    ZorEvents::OnCheckPointReset.subscribe<&Zor_InGameUiController::OnCheckPointReset>(*this);
    // An early reference from the tagged camera; onFirstFrame replaces it with a search of the
    // whole world.
    if (engine::SceneObject* camera = world().findWithTag("MainCamera"))
        blurScript = camera->component<engine::BlurEffect>();
}

void Zor_InGameUiController::onFirstFrame() {
    blurScript = world().findComponent<engine::BlurEffect>();
    // Must follow the lookup above, since setBlur acts through blurScript.
    setBlur(false);
    isStatic = true;
    setActive(ResumeMenu, false);
    carUserScript = findPlayerCar(world());
    // The car starts with its controls off. In this class, OnCheckPointReset is what turns them on
    // again.
    if (PlayerCar* car = carUserScript.get()) car->controls().setEnabled(false);
    carcheckPointScript = findInScene<CarCheckPoint>(world());
    startLevelMusic();
}

void Zor_InGameUiController::onFrame() {
    showNitrousControl();
    const float frame = world().time().frameDelta;
    // The totals go in as targets and the temp values as the numbers on display. SaveValues writes
    // the totals, so a readout still catching up does not change what is saved.
    easeReadout(static_cast<float>(IngameScoreCount), tempScore, scoreIncrment, CurveIncrement,
                frame, ScoreText.get(), "");
    easeReadout(static_cast<float>(Coins), tempcoincount, coinsIncrment, CurveIncrement, frame,
                CoinsText.get(), "");
    easeReadout(Distance, tempdistanceCount, distanceIncrment, CurveIncrement, frame,
                distanceText.get(), "m");
    drainGauge(shield());
    drainGauge(magnet());
    drainGauge(timer());
}

// The events belong to ZorEvents rather than to this controller, so a handler left subscribed
// could be called after the controller is gone.
void Zor_InGameUiController::onDisable() {
    ZorEvents::AddCoins.unsubscribe<&Zor_InGameUiController::AddCoins>(*this);
    ZorEvents::AddScore.unsubscribe<&Zor_InGameUiController::AddScore>(*this);
    ZorEvents::AddDistance.unsubscribe<&Zor_InGameUiController::AddDistance>(*this);
    ZorEvents::OnGameEnd.unsubscribe<&Zor_InGameUiController::GameEnd>(*this);
    ZorEvents::OnPlayerShieldPickup.unsubscribe<&Zor_InGameUiController::OnPlayerShieldPickup>(
        *this);
    ZorEvents::OnPlayerMagnetPickup.unsubscribe<&Zor_InGameUiController::OnPlayerMagnetPickup>(
        *this);
    ZorEvents::OnPlayerTimerPickup.unsubscribe<&Zor_InGameUiController::OnPlayerTimerPickup>(*this);
    ZorEvents::UpdateNitrous.unsubscribe<&Zor_InGameUiController::UpdateNitrousFill>(*this);
    ZorEvents::ZorActionCall.unsubscribe<&Zor_InGameUiController::OnZorAction>(*this);
    ZorEvents::OnCheckPointReset.unsubscribe<&Zor_InGameUiController::OnCheckPointReset>(*this);
}

void Zor_InGameUiController::AddCoins(const Sender& sender) {
    // A payload without an integer adds nothing.
    Coins += sender.integer().value_or(0);
    collectedCoins = Coins;
}

void Zor_InGameUiController::AddScore(const Sender& sender) {
    IngameScoreCount += sender.integer().value_or(0);
}

void Zor_InGameUiController::AddDistance(const Sender& sender) {
    Distance += static_cast<float>(sender.integer().value_or(0));
}

void Zor_InGameUiController::GameEnd(const Sender&) {
    // A run whose fail panel is up cannot finish until the player continues.
    if (isActive(GameFailMenu)) return;
    // The buggy reports its wreck as the end of its run as well: that is a crash,
    // whose fail panel is on its way, not a finish.
    if (const PlayerCar* car = carUserScript.get();
        car != nullptr && car->endsTheRunWhenWrecked() && car->lifeState() == PlayerStates::Dead)
        return;
    ZorEvents::PlaySingleShotClip.raise("Claps");
    // The callback captures nothing, so it does not depend on this controller's members when the
    // delay ends.
    startRoutine(ZorHelper::waitThenCallback(kWinMusicDelay,
                                             [] { ZorEvents::PlayLoopSound.raise("GameWin"); }));
    setActive(HudMenu, false);
    raiseIfHeard(ZorEvents::CheckIfVideoAvailable);
    // From here on crashes are ignored, and a fail panel already scheduled by callLater is dropped
    // in ShowGamend.
    runFinished = true;
    canShowRewardAd = false;
    setActive(GameEndMenu, true);
    // The crash path does not save; within this class the totals are written when a run finishes.
    SaveValues();
    raiseIfHeard(ZorEvents::ShakeCameraSmall);
}

void Zor_InGameUiController::OnPlayerShieldPickup(const Sender& sender) {
    pickUp(shield(), sender);
}
void Zor_InGameUiController::OnPlayerMagnetPickup(const Sender& sender) {
    pickUp(magnet(), sender);
}
void Zor_InGameUiController::OnPlayerTimerPickup(const Sender& sender) { pickUp(timer(), sender); }

void Zor_InGameUiController::UpdateNitrousFill(const Sender& sender) {
    const auto fill = sender.fraction();
    // A payload that carries no fraction leaves the gauge at its last level.
    if (engine::Image* gauge = NitrousFill.get(); gauge != nullptr && fill)
        gauge->setFillAmount(*fill);
}

void Zor_InGameUiController::OnZorAction(const Sender& sender) {
    // The bus carries other actions too; this handler reacts just to text containing crashCar.
    if (!sender.textContains("crashCar")) return;
    // A finished run is finished: a hazard that catches the car on the scorecard
    // neither wrecks it nor puts the fail panel over the stars.
    if (runFinished) return;
    // Hidden here as well as by the crash detection, which a crash from a hazard or
    // a second crash after a continue never reaches.
    HideHud();
    // The panel and the blur share one delay so that they arrive together. Both methods are given
    // by name, so renaming either means changing its string here.
    callLater("ShowGamend", kFailPanelDelay);
    callLater("blurEnable", kFailPanelDelay);
    // GameEnd reads this state to tell a wreck from a finish while the fail panel is still
    // waiting.
    if (PlayerCar* car = carUserScript.get()) car->setLifeState(PlayerStates::Dead);
    // Both tracks are stopped without asking which one startLevelMusic chose.
    ZorEvents::StopLoopSound.raise("BG_MUSIC");
    ZorEvents::StopLoopSound.raise("PortAreaMusic");
}

void Zor_InGameUiController::OnCheckPointReset(const Sender&) {
    // Closing the panel also lets GameEnd work again, as it returns early while the panel is up.
    setActive(GameFailMenu, false);
    setBlur(false);
    setActive(HudMenu, true);
    if (PlayerCar* car = carUserScript.get()) car->controls().setEnabled(true);
}

void Zor_InGameUiController::CheckPointButton() {
    requestInterstitial();
    // Looks the checkpoint up afresh. The panels are not touched here; they change when
    // OnCheckPointReset is heard.
    if (CarCheckPoint* checkPoint = findInScene<CarCheckPoint>(world())) {
        checkPoint->ResetCarToCheckPoint();
    } else {
        spdlog::warn("continue: the scene has no car checkpoint to go back to");
    }
}

void Zor_InGameUiController::OnGamePause() {
    requestInterstitial();
    // This method asks for an ad and blurs the view; it does not change the time scale.
    blurEnable();
}

void Zor_InGameUiController::onGameResume() {
    requestInterstitial();
    setBlur(false);
}

// Where the display setup has turned effects off, this switches the blur off instead of on.
void Zor_InGameUiController::blurEnable() { setBlur(ZorEvents::EffectsEnabled); }

void Zor_InGameUiController::HideHud() { setActive(HudMenu, false); }

void Zor_InGameUiController::ShowGamend() {
    // A delayed panel of a crash the finish has overtaken stays away.
    if (runFinished) return;
    // The readouts never show through the fail panel, whatever hid them or not.
    HideHud();
    setActive(GameFailMenu, true);
}

void Zor_InGameUiController::SaveValues() {
    SavedProgress::writeInt(world(), SavedKeys::CollectedCoins, Coins);
    SavedProgress::writeInt(world(), SavedKeys::InGameScore, IngameScoreCount);
    SavedProgress::writeFloat(world(), SavedKeys::DistanceTravelled, Distance);
}

// One routine serves shield, magnet and timer. The event's integer is the duration in seconds, and
// a payload without one counts as zero.
void Zor_InGameUiController::pickUp(PowerUp powerUp, const Sender& sender) {
    powerUp.duration = static_cast<float>(sender.integer().value_or(0));
    // A new pickup of the same kind replaces the old one's wait, so the indicator
    // stays up for as long as its gauge runs.
    if (powerUp.hideRoutine != 0) stopRoutine(powerUp.hideRoutine);
    // Copied so that the callback owns its reference; it runs long after this call's parameter is
    // gone.
    engine::Ref<engine::SceneObject> indicator = powerUp.indicator;
    powerUp.hideRoutine = startRoutine(ZorHelper::waitThenCallback(
        powerUp.duration, [indicator] { setActive(indicator, false); }));
    powerUp.startTime = static_cast<float>(world().time().time);
    // A pickup of 10 seconds at clock 42 ends at 52; at clock 47 drainGauge shows 1 - 5 / 10, half
    // full.
    powerUp.endTime = powerUp.startTime + powerUp.duration;
    setActive(powerUp.indicator, true);
}

void Zor_InGameUiController::drainGauge(PowerUp powerUp) const {
    const float clock = static_cast<float>(world().time().time);
    // Besides skipping finished power-ups, this keeps the division below from a zero span, since
    // an end equal to the start is never ahead of the clock.
    if (powerUp.endTime <= clock) return;
    engine::Image* gauge = powerUp.gauge.get();
    if (gauge == nullptr) return;
    gauge->setFillAmount(1.0f -
                         (clock - powerUp.startTime) / (powerUp.endTime - powerUp.startTime));
}

void Zor_InGameUiController::showNitrousControl() {
    const PlayerCar* car = carUserScript.get();
    // The control needs a car with nitrous on board and more than 1.0 left; without a car it is
    // hidden.
    setActive(Nitrous, car != nullptr && car->nitrousOnBoard() && car->nitrousLeft() > 1.0f);
}

void Zor_InGameUiController::setBlur(bool on) {
    // A scene without a blur effect leaves the reference empty, and the request is dropped.
    if (engine::BlurEffect* blur = blurScript.get()) blur->setEnabled(on);
}

void Zor_InGameUiController::requestInterstitial() {
    // Ads are optional: without an ads manager in the world, pausing, resuming and continuing go
    // on as usual.
    if (AdsMgr* ads = AdsMgr::ins(world())) ads->RequestNativeInterstitialAd2({});
}

void Zor_InGameUiController::startLevelMusic() {
    // Lowering the case first lets a scene named DesertRun match as well as desert_2; names
    // without the word get the port music.
    const bool desert = lowerCase(world().activeSceneName()).find("desert") != std::string::npos;
    ZorEvents::PlayLoopSound.raise(desert ? "BG_MUSIC" : "PortAreaMusic");
}
