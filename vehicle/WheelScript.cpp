#include "vehicle/WheelScript.h"

namespace {

void copyRotation(const std::vector<engine::Ref<engine::GameObject>>& from, size_t fromIndex,
                  const std::vector<engine::Ref<engine::GameObject>>& to, size_t toIndex) {
    if (fromIndex >= from.size() || toIndex >= to.size()) return;
    const engine::GameObject* source = from[fromIndex].get();
    engine::GameObject* target = to[toIndex].get();
    if (source != nullptr && target != nullptr) target->transform().setWorldRotation(source->transform().worldRotation());
}

}  // namespace

void WheelScript::update() {
    copyRotation(MainWheels, 0, WheelsFront, 0);
    copyRotation(MainWheels, 1, WheelsFront, 1);
    copyRotation(MainWheels, 2, WheelsRear, 0);
    copyRotation(MainWheels, 3, WheelsRear, 1);
}
