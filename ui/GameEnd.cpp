/*
 * Runs the end-of-level scorecard as a small state machine. onEnable blanks the step and schedules
 * the first one, onFirstFrame stores the rating and reads the run's totals, and onFrame then runs
 * whichever step presentstate names. The star and button steps set presentstate back to None, so
 * each does its work in a single frame; the payout step repeats until its readouts arrive. Results
 * pass through SavedProgress, where the run's coins and score are read and the rating, best score
 * and purse are written.
 */
#include "ui/GameEnd.h"

#include <algorithm>
#include <cctype>

#include "core/Gamecontroller.h"
#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "core/SceneQueries.h"
#include "core/TotalCurrency.h"
#include "core/ZorEvents.h"
#include "core/ZorHelper.h"
#include "engine/core/World.h"
#include "ui/Readouts.h"
#include "ui/StarRating.h"
#include "ui/Zor_InGameUiController.h"
#include "vehicle/PlayerCar.h"

namespace {

// An unset reference is ignored, so the panel's groups and stars are optional; an object already
// in the wanted state is left alone.
void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.get();
        target != nullptr && target->activeSelf() != active)
        target->setActive(active);
}

void raiseIfHeard(GameEvent& event, const Sender& sender = {}) {
    if (event.handlerCount() > 0) event.raise(sender);
}

}  // namespace

void GameEnd::onEnable() {
    blurscript = world().findComponent<engine::BlurEffect>();
    carScript = findPlayerCar(world());
    setActive(buttonGroup, false);
    // Replaces the member's initial show_stars, which would otherwise let onFrame show the stars
    // without the first delay.
    presentstate = scorecardstates::None;
    moveOnAfter(kFirstStepDelay, scorecardstates::show_stars);
    levelname = SavedKeys::levelKey(world().activeSceneName());
}

void GameEnd::onFirstFrame() {
    if (engine::BlurEffect* blur = blurscript.get()) blur->setEnabled(ZorEvents::EffectsEnabled);
    // The finish counts at once: a player who leaves before the stars appear keeps
    // this run's rating, and the next level is unlocked either way.
    SavedProgress::writeInt(world(), levelname, runStars());
    toReachCurrency =
        static_cast<float>(SavedProgress::readInt(world(), SavedKeys::CollectedCoins));
    if (PlayerCar* car = carScript.get()) car->controls().setEnabled(false);
    toreachScore = static_cast<float>(SavedProgress::readInt(world(), SavedKeys::InGameScore));
    BestScore();
}

void GameEnd::onFrame() {
    // The curve input grows from the first frame, not from the start of the payout: with two stars
    // the count-up begins about 2 s in, at an input near 0.2.
    timeIncrment += world().time().frameDelta / 10.0f;
    delayvalue = valuesDisplay.evaluate(timeIncrment);
    switch (presentstate) {
        case scorecardstates::show_stars:
            showStars();
            break;
        case scorecardstates::show_currency:
            countPayout();
            break;
        case scorecardstates::show_buttons:
            showButtons();
            break;
        case scorecardstates::None:
            break;
    }
}

void GameEnd::BestScore() {
    const int32_t best = SavedProgress::readInt(world(), SavedKeys::BestScore);
    const int32_t score = SavedProgress::readInt(world(), SavedKeys::InGameScore);
    toreachBestScore = static_cast<float>(best);
    // Only a strictly higher score counts as a new best; equalling the record leaves both the flag
    // and the stored value alone.
    if (best < score) {
        isAchivedNewBest = true;
        toreachBestScore = static_cast<float>(score);
        SavedProgress::writeInt(world(), SavedKeys::BestScore, score);
    }
}

void GameEnd::showStars() {
    if (engine::Text* info = CoinInfoText.get()) {
        const int32_t shownCoins = InGameUi ? InGameUi->collectedCoins : 0;
        info->setText(std::to_string(shownCoins) + "/" +
                      std::to_string(Gamecontroller::totalCoins));
    }
    const int32_t stars = runStars();
    SavedProgress::writeInt(world(), levelname, stars);
    // Three stars appear at 0, 0.5 and 1 s, and the payout step follows at 1.5 s, one interval
    // after the last star.
    for (int32_t star = 0; star < stars; ++star)
        showStarAfter(static_cast<size_t>(star), kStarInterval * static_cast<float>(star));
    moveOnAfter(kStarInterval * static_cast<float>(stars), scorecardstates::show_currency);
    // Without this, onFrame would run the step again every frame of the wait and start a new set
    // of routines each time.
    presentstate = scorecardstates::None;
}

void GameEnd::countPayout() {
    setActive(CurrencyGroup, true);
    setActive(ScoreGroup, true);
    // The readout stands still with the game clock, like the rest of the scorecard.
    if (world().time().frameDelta <= 0.0f) return;
    const float fraction = std::clamp(delayvalue, 0.0f, 1.0f);
    // Each frame closes a fraction of the gap that is left: with 100 coins and a steady 0.1, the
    // readout goes 10, 19, 27.1. The curve therefore has to rise above 0 for a nonzero total to be
    // reached.
    valueFoeCurrency += (toReachCurrency - valueFoeCurrency) * fraction;
    // The score the HUD counted during the run is counted up here the same way,
    // so the scorecard never shows a score the player did not see earned.
    valueForScore += (toreachScore - valueForScore) * fraction;
    if (engine::Text* score = ScoreText.get()) score->setText(roundedText(valueForScore));
    if (engine::Text* payout = ErnedCurrencyText.get()) {
        // Built by appending: g++ 12 misreads " " + text + "  " as an overlapping copy.
        std::string shown = " ";
        shown += roundedText(valueFoeCurrency);
        shown += "  ";
        payout->setText(shown);
    }
    // Easing only nears its target, so the rounded values are compared: 19.6 already counts as 20.
    // Both readouts must arrive, and a run with no coins and no score passes on the first unpaused
    // frame.
    if (static_cast<float>(roundHalfEven(valueFoeCurrency)) == toReachCurrency &&
        static_cast<float>(roundHalfEven(valueForScore)) == toreachScore) {
        timeIncrment = 0.0f;
        presentstate = scorecardstates::show_buttons;
    }
}

void GameEnd::showButtons() {
    setActive(buttonGroup, true);
    raiseIfHeard(ZorEvents::showAdd);
    raiseIfHeard(ZorEvents::StopLoopSound, "BG_MUSIC");
    const int32_t purse = SavedProgress::readInt(world(), SavedKeys::TotalCurrency);
    const int32_t earned = SavedProgress::readInt(world(), SavedKeys::CollectedCoins);
    // The purse is paid here and nowhere earlier in the scorecard. Leaving this step after one
    // frame keeps the same coins from being added again.
    SavedProgress::writeInt(world(), SavedKeys::TotalCurrency,
                            TotalCurrency::boundedSum(purse, earned));
    // Keeps the rating already stored under the level's key; the 1 is used only when there is no
    // entry.
    SavedProgress::writeInt(world(), levelname, SavedProgress::readInt(world(), levelname, 1));
    presentstate = scorecardstates::None;
}

void GameEnd::moveOnAfter(float seconds, scorecardstates next) {
    startRoutine(ZorHelper::waitThenCallback(seconds, [this, next] { presentstate = next; }));
}

void GameEnd::showStarAfter(size_t index, float seconds) {
    // A panel with fewer star objects than the rating simply shows those it has.
    if (index >= fillStars.size()) return;
    engine::Ref<engine::SceneObject> star = fillStars[index];
    if (seconds <= 0.0f) {
        setActive(star, true);
        return;
    }
    // The reference is captured by value and resolved only when the wait ends, so the routine does
    // not depend on fillStars staying unchanged.
    startRoutine(ZorHelper::waitThenCallback(seconds, [star] { setActive(star, true); }));
}

// The rating reads TotalCoint, whereas the payout reads CollectedCoins; changing one key does not
// affect the other.
int32_t GameEnd::runStars() const {
    return starsForRun(SavedProgress::readInt(world(), SavedKeys::TotalCoint),
                       Gamecontroller::totalCoins);
}
