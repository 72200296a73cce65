#pragma once
// An on-screen pedal or tilt button: while pressed it holds the input axis
// ("Horizontal" or "Vertical") at a value, added to the keyboard and gamepad.
// Released when the pointer comes up, or when the button is disabled or hidden.
// It may also hold keys down while pressed ("keys", by their script names), so that
// one touch can be a pedal and a key at once: the raycast car's hard brake is S
// pressed over a held throttle, which a single pointer could not reach otherwise.

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class AxisButton : public Selectable {
public:
    std::string axisName = "Vertical";
    float value = 1.0f;  // -1..1
    std::vector<std::string> keys;

    bool isHolding() const { return holding; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override;
    void validate(std::vector<std::string>& problems) const override;

private:
    void release();
    int sourceId() const;
    bool holding = false;
};

}  // namespace engine
