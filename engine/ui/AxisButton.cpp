#include "engine/ui/AxisButton.h"

#include <cstdint>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
constexpr uint32_t kAxisButtonIds = 1u << 30;
}  // namespace

int AxisButton::sourceId() const {
    // The handle slot is unique among live components; the high bit keeps these
    // ids apart from the small ones game code picks for its own holds.
    return static_cast<int>(kAxisButtonIds | (handle().index & ~kAxisButtonIds));
}

void AxisButton::onPointerDown(const PointerEvent& /*event*/) {
    Input* input = world().services().input;
    if (input == nullptr) return;
    input->holdAxis(sourceId(), axisName, value);
    holding = true;
}

void AxisButton::onPointerUp(const PointerEvent& /*event*/) { release(); }

void AxisButton::onDisable() {
    Selectable::onDisable();
    release();
}

void AxisButton::release() {
    if (!holding) return;
    holding = false;
    if (Input* input = world().services().input) input->releaseAxis(sourceId());
}

}  // namespace engine
