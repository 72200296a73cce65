#include "level/BarrelController.h"

#include "engine/physics/Collider.h"

void BarrelController::awake() {
    gameObject().setName(ObjectName);
    rigidBody = gameObject().getComponent<engine::Rigidbody>();
}

void BarrelController::onCollisionEnter(const engine::Collision& /*hit*/) {
    const engine::Rigidbody* body = rigidBody.get();
    if (body != nullptr && glm::length(body->velocity()) > kBreakingSpeed) ProcessAction();
}

void BarrelController::ProcessAction() {
    for (const auto& piece : Activators) {
        if (engine::GameObject* object = piece.get()) object->setActive(true);
    }
    for (const auto& whole : Deactivators) {
        if (engine::GameObject* object = whole.get()) object->setActive(false);
    }
}

void BarrelController::OnCheckPointReset() {
    if (auto* collider = gameObject().getComponent<engine::Collider>()) collider->setEnabled(true);
    for (const auto& whole : Deactivators) {
        if (engine::GameObject* object = whole.get()) object->setActive(true);
    }
}
