/*
 * Judges each entry by a collider whose tag contains "Player": a coin still active queues the
 * crash and switches the finish off, otherwise the finish is switched on. The car is looked up
 * once, on the first frame, and is used only when the delayed crash runs.
 */
#include "level/RailwayStunt.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "level/RunCrash.h"

void RailwayStunt::onFirstFrame() { carScript = findPlayerCar(world()); }

void RailwayStunt::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag().find("Player") == std::string::npos) return;
    engine::SceneObject* coin = Coin.get();
    // A missing coin counts as picked up, just like an inactive one.
    const bool coinLeft = coin != nullptr && coin->activeSelf();
    // The method is named by a string, so renaming Carcrash means changing this text too.
    if (coinLeft) callLater("Carcrash", kCrashDelay);
    if (engine::SceneObject* finish = Finish.get()) finish->setActive(!coinLeft);
}

void RailwayStunt::Carcrash() { crashTheRun(carScript.get()); }

void RailwayStunt::validate(std::vector<std::string>& problems) const {
    if (!Coin) problems.push_back("Coin is missing: the crossing always lets the car through");
    const engine::SceneObject* finish = Finish.get();
    if (finish == nullptr) {
        problems.push_back("Finish is missing: the crossing has no finish to open or close");
    } else if (finish->component<engine::BoxCollider>() == nullptr) {
        problems.push_back("Finish '" + finish->name() +
                           "' has no BoxCollider: the car could never reach it");
    }
}
