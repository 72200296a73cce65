#include "level/BarrelController.h"

#include "engine/physics/Collider.h"

void BarrelController::awake() {
    gameObject().setName(ObjectName);
    rigidBody = gameObject().getComponent<engine::Rigidbody>();
}

void BarrelController::onCollisionEnter(const engine::Collision& /*hit*/) {
    if (rigidBody && glm::length(rigidBody->velocity()) > kBreakingSpeed) ProcessAction();
}

void BarrelController::ProcessAction() {
    for (const auto& piece : Activators) {
        if (piece) piece->setActive(true);
    }
    for (const auto& whole : Deactivators) {
        if (whole) whole->setActive(false);
    }
}

void BarrelController::OnCheckPointReset() {
    if (auto* collider = gameObject().getComponent<engine::Collider>()) collider->setEnabled(true);
    for (const auto& whole : Deactivators) {
        if (whole) whole->setActive(true);
    }
}
