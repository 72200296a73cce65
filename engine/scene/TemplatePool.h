#pragma once
// Copies of templates kept for reuse: the effects made during play (sparks, a
// coin's sparkle, skid trails) are taken from here and given back instead of being
// spawned and destroyed, so steady play stops allocating once each template has
// been used. A copy comes out as a fresh one would: its tree's transforms and
// active flags as first built, its particles and trail points cleared ("Clear" is
// sent to everything below it), then activated so its enable hooks run. Copies
// belong to the scene that was active when they were made; one destroyed with its
// scene, or by anyone else, is dropped and never handed out again.

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace engine {

class World;

class TemplatePool {
public:
    explicit TemplatePool(World& owner) : world(owner) {}

    // A copy of `asset` at a world position (rotation the template's unless given),
    // under `parent` if given; null (logged) when the template cannot be built.
    SceneObject* take(const TemplateRef& asset, const Vec3& position,
                      const std::optional<Quat>& rotation = std::nullopt,
                      Transform* parent = nullptr);
    // Deactivates a copy and keeps it for the next take, after `delay` seconds of
    // scaled time (it stays live meanwhile). An object this pool did not make is
    // destroyed instead.
    void giveBack(SceneObject* copy, float delay = 0.0f);
    // Gives back the copies whose delay has run out (once a frame).
    void returnDue();
    // Copies of `asset` waiting to be taken.
    int waiting(const TemplateRef& asset) const;
    // Builds copies of `asset` until `count` wait to be taken, so that play (several
    // skid marks at once, a row of coins) finds them ready instead of building: called
    // as the level loads, with as many as the level can have in use at once. Leaves
    // the game's random numbers as they were. Taking more than were readied still
    // gives a copy, built then.
    void stock(const TemplateRef& asset, int count);

    // A copy's tree as first built, depth first, root first.
    struct Pose {
        Ref<SceneObject> object;
        Vec3 localPosition{0.0f};
        Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 localScale{1.0f};
        bool active = true;
    };

private:
    struct Copy {
        TemplateRef asset;
        std::vector<Pose> tree;
        bool waiting = false;
        double due = -1.0;  // scaled time of a delayed give-back, or < 0
    };

    Copy* copyOf(const SceneObject& object);
    Copy* waitingCopy(const TemplateRef& asset);
    Copy& remember(const TemplateRef& asset, SceneObject& root);
    void park(Copy& copy);
    void dropDestroyed();

    World& world;
    std::vector<Copy> copies;
};

// The pool of the world's scene manager; without one, these spawn and destroy.
SceneObject* takeCopy(World& world, const TemplateRef& asset, const Vec3& position,
                      const std::optional<Quat>& rotation = std::nullopt,
                      Transform* parent = nullptr);
void giveBack(World& world, SceneObject* copy, float delay = 0.0f);
// Readies `count` copies in the world's pool; nothing without a scene manager.
void stockCopies(World& world, const TemplateRef& asset, int count);

}  // namespace engine
