/*
 * Looks up a holder by part of its object's name, and moves one object on and off a placer's spot.
 * An object put on the spot becomes a child of the placer's transform. Parking undoes that link
 * and clears the caller's reference, so parking the same reference twice does nothing the second
 * time.
 */
#include "level/Placement.h"

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "level/ObjectsHolder.h"

namespace placement {

ObjectsHolder* findHolder(const engine::World& world, const std::string& holderName) {
    ObjectsHolder* found = nullptr;
    // There is no early exit, so a later match replaces an earlier one: with "Cars" and then
    // "CarsBig" in the list, "Cars" yields the second.
    for (ObjectsHolder* holder : world.findComponents<ObjectsHolder>(true)) {
        if (holder->object().name().find(holderName) != std::string::npos) found = holder;
    }
    return found;
}

void putOnSpot(engine::SceneObject& object, engine::Behaviour& placer) {
    engine::Transform& spot = placer.transform();
    object.transform().setWorldPosition(spot.worldPosition());
    object.transform().setLocalEulerAngles(spot.localEulerAngles());
    object.transform().setParent(&spot, true);
}

void park(engine::Ref<engine::SceneObject>& placed) {
    engine::SceneObject* object = placed.get();
    if (object == nullptr) return;
    object->transform().setParent(nullptr, true);
    object->transform().setWorldPosition({kParkedAt, kParkedAt, kParkedAt});
    // Clears only the caller's reference; the parked object stays in the world.
    placed.reset();
}

void removePreview(engine::Behaviour& placer) {
    if (placer.transform().childCount() == 0) return;
    // Only the first child goes, so a placer with two children keeps the second.
    placer.world().destroy(&placer.transform().child(0)->object());
}

}  // namespace placement
