#pragma once
// A hanging container that swings on a fixed periodic path about where it started:
// across by the cosine and up and down by the sine of the game clock, so every
// container of a level keeps the same beat however late the car arrives.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class ContainerMover : public engine::Behaviour {
public:
    // Where a designer's call parks a container (a level's fixed drop point).
    static constexpr engine::Vec3 kParkedPosition{43.0f, 3.0f, 0.0f};

    void onFirstFrame() override;
    void onFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    void SetPosition();

    // Where a container swinging `distance` about `start` is at game time `clock`
    // (seconds), its sideways swing running on `sidewaysClock`.
    static engine::Vec3 swingPosition(const engine::Vec3& start, const engine::Vec3& distance,
                                      float clock, float sidewaysClock);
    static void checkDistance(const engine::Vec3& distance, std::vector<std::string>& problems);

    engine::Vec3 startPosition{0.0f};     // metres, world, taken on the first frame
    engine::Vec3 MovementDistance{0.0f};  // metres either side, per axis
};
