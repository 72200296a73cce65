#pragma once
// An on-screen pedal or tilt button: while pressed it holds the input axis
// ("Horizontal" or "Vertical") at a value, added to the keyboard and gamepad.
// Released when the pointer comes up, or when the button is disabled or hidden.

#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class AxisButton : public Selectable {
public:
    std::string axisName = "Vertical";
    float value = 1.0f;  // -1..1

    bool isHolding() const { return holding; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override;

private:
    void release();
    int sourceId() const;
    bool holding = false;
};

}  // namespace engine
