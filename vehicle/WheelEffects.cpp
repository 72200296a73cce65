/*
 * Places smoke and a skid trail where one wheel meets the ground. onCreate finds the wheel
 * collider, whose radius gives that point, and stocks trail copies. EmitTyreSmoke takes a copy and
 * holds it in skidTrail until EndSkidTrail lets it go, so that reference decides whether a new
 * trail may start.
 */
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
    // Without a collider the radius is 0 and the contact point falls on this object's own
    // position.
    const float radius = wheelCollider ? wheelCollider->radius() : 0.0f;
    return transform().worldPosition() - transform().up() * radius;
}

const std::vector<WheelEffects::SmokeEmitter>& WheelEffects::smokeEmitters(
    engine::SceneObject& smoke) {
    // The list is kept per smoke object: pointing tyreSmoke at another one rebuilds it, but a
    // component added later to the same object is not noticed.
    if (emittersOf.get() == &smoke) return emitters;
    emittersOf = engine::Ref<engine::SceneObject>(&smoke);
    emitters.clear();
    for (const auto& owned : smoke.components()) {
        engine::Component* part = owned.get();
        const engine::TypeInfo* info = part->type();
        if (info == nullptr) continue;
        if (const engine::MethodInfo* emit = info->findMethod("Emit"))
            emitters.push_back({engine::Ref<engine::Component>(part), emit});
    }
    return emitters;
}

void WheelEffects::EmitTyreSmoke() {
    const engine::Vec3 contact = contactPoint();
    if (engine::SceneObject* smoke = tyreSmoke.get()) {
        smoke->transform().setWorldPosition(contact);
        for (const SmokeEmitter& emitter : smokeEmitters(*smoke)) {
            if (engine::Component* part = emitter.part.get())
                engine::callMethod(*emitter.emit, *part, engine::Arg{1});
        }
    }
    if (skidTrail || !skidTrailTemplate) return;
    skidTrail = engine::takeCopy(world(), skidTrailTemplate, contact, std::nullopt, &transform());
}

void WheelEffects::EndSkidTrail() {
    engine::SceneObject* trail = skidTrail.get();
    if (trail == nullptr) return;
    // Clearing the reference lets the next EmitTyreSmoke start a new trail while this one still
    // lies on the ground.
    skidTrail.reset();
    trail->transform().setParent(nullptr, true);
    engine::giveBack(world(), trail, kDetachedTrailLifetime);
}
