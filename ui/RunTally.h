#pragma once
// Turns the car's run into the HUD's numbers: the metres driven from the spawn
// point along the course (AddDistance) and points for stunts (AddScore): time in
// the air and whole flips, paid when the car lands alive. Anything else that
// awards points (trigger actions, stunt rules) raises AddScore the same way.
//
// One per level scene, beside the HUD. It counts only while the car is alive.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "vehicle/PlayerCar.h"

class RunTally : public engine::Behaviour {
public:
    // A hop shorter than this is a bump in the road, not a jump: seconds.
    static constexpr float kShortestJump = 0.5f;
    static constexpr int32_t kPointsPerAirSecond = 100;
    static constexpr int32_t kPointsPerFlip = 500;

    void onFirstFrame() override;
    void onFrame() override;

    PlayerCarRef car;
    engine::Ref<engine::SceneObject> SpawnPoint;
    int32_t metresCounted = 0;  // distance raised so far
    float airTime = 0.0f;       // seconds of the jump under way
    float turned = 0.0f;        // degrees of pitch turned in the jump under way, signed
    float lastPitch = 0.0f;     // degrees, the car's pitch at the previous frame

private:
    void findCar();
    void countDistance(PlayerCar& driver);
    void countStunts(PlayerCar& driver, float frame);
    float pitchOf(PlayerCar& driver) const;
    void land();
};
