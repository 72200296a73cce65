/*
 * Keeps a running picture of the player's car and writes it out as summary values on request.
 * Physics steps and frame ends both go through one sampling routine that overwrites the last known
 * values, while the finish and scorecard flags stay set once raised. The scorecard is picked up
 * when it is enabled, and later frame ends poll it for its buttons.
 */
#include "app/RunReport.h"

#include <nlohmann/json.hpp>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "engine/core/World.h"
#include "ui/GameEnd.h"
#include "vehicle/PlayerCar.h"

namespace app {

namespace {

const char* stateName(PlayerStates state) {
    switch (state) {
        case PlayerStates::Idle:
            return "Idle";
        case PlayerStates::Alive:
            return "Alive";
        case PlayerStates::Dead:
            return "Dead";
        case PlayerStates::Succeeded:
            return "Succeeded";
        case PlayerStates::None:
            return "None";
    }
    return "None";
}

}  // namespace

void RunReport::sample() {
    // A continue before the first checkpoint reloads the level with a new car.
    if (!car) car = findPlayerCar(world);
    PlayerCar* found = car.get();
    // With no car in the scene, the values of the last sample stay, so the summary can still
    // report them.
    if (found == nullptr) return;
    carSeen = true;
    if (level != world.activeSceneName()) level = world.activeSceneName();
    if (found->lifeState() == PlayerStates::Succeeded) reachedFinish = true;
    lastState = stateName(found->lifeState());
    coins = found->coinsThisRun();
    const engine::Vec3 position = found->controls().transform().worldPosition();
    carX = position.x;
    carY = position.y;
    // Dead (or stopped) and then alive again: a continue from a checkpoint.
    const bool down = found->lifeState() == PlayerStates::Dead ||
                      (found->lifeState() == PlayerStates::None && !reachedFinish);
    // Compares with the previous sample, so wasDown may only be updated afterwards. Samples of
    // Dead, None, Alive, Alive raise the count once, at the first Alive.
    if (wasDown && found->lifeState() == PlayerStates::Alive) {
        ++continues;
        continuedX = position.x;
        continuedY = position.y;
    }
    wasDown = down;
}

void RunReport::physicsStep(float) { sample(); }

void RunReport::behaviourEnabled(engine::Behaviour& behaviour) {
    if (scorecard) return;
    if (auto* card = behaviour.as<GameEnd>()) scorecard = card;
}

void RunReport::frameEnd() {
    sample();
    if (GameEnd* card = scorecard.get()) {
        scorecardShown = true;
        if (card->buttonGroup && card->buttonGroup->activeInHierarchy()) scorecardDone = true;
    }
}

void RunReport::write(nlohmann::json& summary) const {
    summary["scene"] = world.activeSceneName();
    summary["frames"] = world.time().frameCount;
    summary["time"] = world.time().time;
    summary["purse"] = SavedProgress::readInt(world, SavedKeys::TotalCurrency);
    if (!carSeen) return;
    summary["level"] = level;
    // The state may have moved on since the finish, so the flag outranks the last sampled state.
    summary["state"] = reachedFinish ? "Succeeded" : lastState;
    summary["coins"] = coins;
    // The rating the scorecard stored for this run; none when it never opened.
    summary["stars"] = reachedFinish && scorecardShown
                           ? SavedProgress::readInt(world, SavedKeys::levelKey(level))
                           : 0;
    summary["car_x"] = carX;
    summary["car_y"] = carY;
    // Both keys are left out of a run without continues; the position is that of the latest one.
    if (continues > 0) {
        summary["continues"] = continues;
        summary["continued_at"] = {continuedX, continuedY};
    }
}

}  // namespace app
