#include "level/TriggerNotifer.h"

#include <spdlog/spdlog.h>

#include "engine/physics/Collider.h"

void TriggerNotifer::onFirstFrame() {
    engine::Collider* own = object().component<engine::Collider>();
    if (own != nullptr && !own->isTrigger()) own->setTrigger(true);
}

void TriggerNotifer::onTriggerEnter(engine::Collider& other) {
    // Copied: the tag travels by value, and a listener may retag or destroy the object.
    const std::string tag = other.object().tag();
    const std::vector<engine::Ref<engine::SceneObject>> listeners = TargetListners;
    for (const auto& listener : listeners) {
        engine::SceneObject* target = listener.get();
        if (target == nullptr) continue;
        // The listener is required to answer; one that does not is a level fault.
        if (target->sendMessage(functionName, tag) == 0) {
            spdlog::error("TriggerNotifer on '{}': '{}' has no method '{}'", object().name(),
                          target->name(), functionName);
        }
    }
}
