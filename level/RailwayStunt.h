#pragma once
// A railway crossing the player has to earn: its coin must be picked up before the
// car reaches the crossing. Arriving with the coin still there takes the finish
// away and the train wrecks the car a second later; arriving without it opens the
// finish beyond the tracks.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "vehicle/PlayerCar.h"

class RailwayStunt : public engine::Behaviour {
public:
    static constexpr float kCrashDelay = 1.0f;  // seconds of game time

    void onFirstFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void validate(std::vector<std::string>& problems) const override;

    void Carcrash();

    engine::Ref<engine::SceneObject> Coin;
    engine::Ref<engine::SceneObject> Finish;  // reached through its box collider
    PlayerCarRef carScript;
};
