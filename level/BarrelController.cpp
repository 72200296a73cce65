/*
 * Swaps a prop between whole and broken by activating and deactivating two lists of objects, on a
 * fast enough collision or a direct call.
 */
#include "level/BarrelController.h"

#include "engine/physics/Collider.h"

void BarrelController::onCreate() {
    object().setName(ObjectName);
    rigidBody = object().component<engine::Rigidbody>();
}

void BarrelController::onCollisionEnter(const engine::Collision& /*hit*/) {
    // Without a Rigidbody, collisions never break the prop; ProcessAction can still be called
    // directly.
    const engine::Rigidbody* body = rigidBody.get();
    if (body != nullptr && glm::length(body->velocity()) > kBreakingSpeed) ProcessAction();
}

void BarrelController::ProcessAction() {
    // Empty references are skipped. Activation runs first, so an object in both lists ends up
    // inactive.
    for (const auto& piece : Activators) {
        if (engine::SceneObject* object = piece.get()) object->setActive(true);
    }
    for (const auto& whole : Deactivators) {
        if (engine::SceneObject* object = whole.get()) object->setActive(false);
    }
}

void BarrelController::OnCheckPointReset() {
    if (auto* collider = object().component<engine::Collider>()) collider->setEnabled(true);
    for (const auto& whole : Deactivators) {
        if (engine::SceneObject* object = whole.get()) object->setActive(true);
    }
}
