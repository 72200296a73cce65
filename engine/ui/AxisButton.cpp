#include "engine/ui/AxisButton.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

int AxisButton::sourceId() const {
    // The handle slot is unique among live components, so holds never collide.
    return static_cast<int>(handle().index);
}

void AxisButton::onPointerDown(const PointerEvent& /*event*/) {
    Input* input = world().services().input;
    if (input == nullptr)
        return;
    input->holdAxis(sourceId(), axisName, value);
    holding = true;
}

void AxisButton::onPointerUp(const PointerEvent& /*event*/) {
    release();
}

void AxisButton::onDisable() {
    Selectable::onDisable();
    release();
}

void AxisButton::release() {
    if (!holding)
        return;
    holding = false;
    if (Input* input = world().services().input)
        input->releaseAxis(sourceId());
}

}  // namespace engine
