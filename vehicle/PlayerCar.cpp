/*
 * Finds the player's car by tag, falling back to a scene-wide search, and holds it through its
 * controls behaviour, converting back to the role on every access.
 */
#include "vehicle/PlayerCar.h"

#include "core/SceneQueries.h"
#include "core/ZorEvents.h"
#include "engine/core/World.h"

namespace {
constexpr std::string_view kPlayerTag = "Player";
}  // namespace

bool PlayerCar::nitrousOnBoard() const { return ZorEvents::hasNitrous; }

PlayerCar* findPlayerCar(const engine::World& world) {
    // Looked up at the start signal by the camera: walked in place, no list made.
    for (const engine::SceneObject* object : world.objects()) {
        // A tagged object that is inactive or has no controller does not end the search.
        if (!object->hasTag(kPlayerTag) || !isActiveInScene(*object)) continue;
        if (PlayerCar* car = object->component<PlayerCar>()) return car;
    }
    return findInScene<PlayerCar>(world);
}

PlayerCarRef::PlayerCarRef(PlayerCar* car) {
    if (car != nullptr) held = &car->controls();
}

PlayerCar* PlayerCarRef::get() const {
    engine::Behaviour* controls = held.get();
    // Null once the held behaviour is gone, so callers must test before using the arrow.
    return controls != nullptr ? controls->as<PlayerCar>() : nullptr;
}
