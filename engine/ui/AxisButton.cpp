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
    for (const std::string& name : keys) input->push(InputEvent::keyDown(keyFromName(name)));
    holding = true;
}

void AxisButton::validate(std::vector<std::string>& problems) const {
    for (const std::string& name : keys) {
        if (keyFromName(name) == Key::Unknown) problems.push_back("no key named '" + name + "'");
    }
}

void AxisButton::onPointerUp(const PointerEvent& /*event*/) { release(); }

void AxisButton::onDisable() {
    Selectable::onDisable();
    release();
}

void AxisButton::release() {
    if (!holding) return;
    holding = false;
    Input* input = world().services().input;
    if (input == nullptr) return;
    input->releaseAxis(sourceId());
    for (const std::string& name : keys) input->push(InputEvent::keyUp(keyFromName(name)));
}

}  // namespace engine
