/*
 * Turns the duplicate wheels by copying world rotations each frame. A list that is too short or a
 * reference that is empty skips that wheel only, while validate reports wrong list lengths as
 * problems.
 */
#include "vehicle/WheelScript.h"

namespace {

void copyRotation(const engine::Ref<engine::SceneObject>& from,
                  const engine::Ref<engine::SceneObject>& to) {
    const engine::SceneObject* source = from.get();
    engine::SceneObject* target = to.get();
    if (source != nullptr && target != nullptr)
        target->transform().setWorldRotation(source->transform().worldRotation());
}

}  // namespace

void WheelScript::onFrame() {
    for (size_t i = 0; i < 2; ++i) {
        if (i < WheelsFront.size() && i < MainWheels.size())
            copyRotation(MainWheels[i], WheelsFront[i]);
        // The rear pair sits two places on: for i = 1, MainWheels[3] turns WheelsRear[1].
        if (i < WheelsRear.size() && i + 2 < MainWheels.size())
            copyRotation(MainWheels[i + 2], WheelsRear[i]);
    }
}

void WheelScript::validate(std::vector<std::string>& problems) const {
    if (WheelsFront.size() != 2) problems.push_back("WheelsFront must hold 2 wheels");
    if (WheelsRear.size() != 2) problems.push_back("WheelsRear must hold 2 wheels");
    if (MainWheels.size() != 4) problems.push_back("MainWheels must hold 4 wheels");
}
