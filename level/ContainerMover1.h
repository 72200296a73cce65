#pragma once
// A swinging container whose sideways swing has its own pace: `speed` quickens the
// cosine across, while the rise and fall keep the game clock's beat.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class ContainerMover1 : public engine::Behaviour {
public:
    void onFirstFrame() override;
    void onFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    void SetPosition();

    engine::Vec3 startPosition{0.0f};     // metres, world, taken on the first frame
    engine::Vec3 MovementDistance{0.0f};  // metres either side, per axis
    float speed = 0.0f;                   // multiplies the clock of the sideways swing
};
