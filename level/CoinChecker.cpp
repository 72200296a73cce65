/*
 * Checks the coin count when a player-tagged object enters, sets the finish accordingly and
 * schedules the crash if coins are short.
 */
#include "level/CoinChecker.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "level/RunCrash.h"

void CoinChecker::onFirstFrame() { carScript = findPlayerCar(world()); }

void CoinChecker::onTriggerEnter(engine::Collider& other) {
    // A substring match, so a longer tag containing "Player" also passes.
    if (other.object().tag().find("Player") == std::string::npos) return;
    const Zor_InGameUiController* hud = inGameUIScript.get();
    // With no coin count to read, the finish is left as it is and no crash is scheduled.
    if (hud == nullptr) return;
    const bool earned = hud->collectedCoins >= kCoinsToPass;
    if (engine::SceneObject* finish = Finish.get()) finish->setActive(earned);
    // Runs even when Finish is empty. The method is named by string, so the text must follow
    // Carcrash.
    if (!earned) callLater("Carcrash", kCrashDelay);
}

void CoinChecker::Carcrash() { crashTheRun(carScript.get()); }

void CoinChecker::validate(std::vector<std::string>& problems) const {
    if (!inGameUIScript) {
        problems.push_back("inGameUIScript is missing: the gate cannot count the coins");
    }
    if (!Finish) problems.push_back("Finish is missing: the gate has no finish to open or close");
}
