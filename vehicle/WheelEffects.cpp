#include "vehicle/WheelEffects.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

void WheelEffects::onCreate() {
    wheelCollider = object().component<engine::WheelCollider>();
    // A trail rides under the wheel while it skids.
    transform().reserveChildren(1);
    // The four wheels share the template: the first readies the copies for all.
    if (skidTrailTemplate) engine::stockCopies(world(), skidTrailTemplate, kTrailsReady);
}

engine::Vec3 WheelEffects::contactPoint() const {
    const float radius = wheelCollider ? wheelCollider->radius() : 0.0f;
    return transform().worldPosition() - transform().up() * radius;
}

void WheelEffects::EmitTyreSmoke() {
    const engine::Vec3 contact = contactPoint();
    if (engine::SceneObject* smoke = tyreSmoke.get()) {
        smoke->transform().setWorldPosition(contact);
        smoke->sendMessage("Emit", 1);
    }
    if (skidTrail || !skidTrailTemplate) return;
    skidTrail = engine::takeCopy(world(), skidTrailTemplate, contact, std::nullopt, &transform());
}

void WheelEffects::EndSkidTrail() {
    engine::SceneObject* trail = skidTrail.get();
    if (trail == nullptr) return;
    skidTrail.reset();
    trail->transform().setParent(nullptr, true);
    engine::giveBack(world(), trail, kDetachedTrailLifetime);
}
