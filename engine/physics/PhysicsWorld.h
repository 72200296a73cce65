#pragma once
// The physics of a world, plugged into its frame loop: after every behaviour's
// physics-step hook it moves level geometry that game code moved, steps the
// simulation once (0.02 s), writes the bodies' poses back to their objects and
// calls the trigger and collision hooks of the step. Reached by components as
// world().services().physics.
//
// Contacts go to every behaviour of the collider's object and, when the collider
// belongs to a rigid body on another object, of that object too, enabled or not
// (a behaviour may switch itself on in answer). A collider disabled or destroyed by
// an earlier callback of the step gets no further ones. A body asleep on the ground
// gets no stay calls until it wakes (nothing about the contact changes meanwhile).

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsSimulation.h"

namespace engine {

class Collider;
class SceneObject;
class Rigidbody;
class WheelCollider;
class World;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if it has one
    Vec3 point{0.0f};                // world, metres
    Vec3 normal{0.0f};
    float distance = 0.0f;  // metres from the ray's origin
};

class PhysicsWorld : public WorldSystem, private TransformListener {
public:
    // Adds itself to the world's systems and services; removes itself when destroyed.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physicsStep(float delta) override;
    void sceneLoaded(const std::string& name, int buildIndex) override;

    // Closest collider hit by a ray within maxDistance metres (kUnlimitedDistance for
    // no limit); triggers and colliders the ray starts inside are not hit.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = kUnlimitedDistance) const;

    PhysicsSimulation& simulation() { return sim; }
    const PhysicsSimulation& simulation() const { return sim; }

    // Used by the physics components as they become active or inactive.
    void attach(Collider& collider);
    void detach(Collider& collider);
    void attach(Rigidbody& body);
    void detach(Rigidbody& body);
    void attach(WheelCollider& wheel);
    void detach(WheelCollider& wheel);
    // Colliders and wheels below a body take it up or let it go.
    void reattachBelow(SceneObject& root);
    Collider* colliderOf(ColliderId id) const;

private:
    // The rigid body at or above an object that a collider or wheel there belongs
    // to; null when there is none, or when the nearest one is not in the world yet.
    static Rigidbody* owningBody(const SceneObject& object);
    void worldPoseChanged(Transform& moved) override;
    // Listens to an object's transform, or stops once nothing of this world is on it.
    void watch(SceneObject& object);
    void unwatchUnlessUsed(SceneObject& object);
    void moveLevelGeometry();
    // Where the moving bodies are this step and how far ahead they may reach.
    void gatherReaches();
    bool withinReach(const Vec3& point) const;
    void takeUpHeldBackNearBodies();
    void addFollowed(Collider& collider);
    void removeFollowed(Collider& collider);
    void follow(Rigidbody& body);
    void follow(Collider& collider);
    void writeBackBodies();
    void deliverContacts();
    void deliver(const ContactEvent& event, bool toA);

    World& owner;
    PhysicsSimulation sim;
    std::vector<Collider*> colliders;
    std::vector<Collider*> colliderBySlot;  // by simulation collider slot
    std::vector<Rigidbody*> bodies;
    std::vector<Rigidbody*> bodyBySlot;  // by simulation body slot
    std::vector<WheelCollider*> wheels;
    // Objects of bodies and level colliders whose transforms changed since the last
    // step (game code moved them, or an ancestor), in the order they changed; and
    // the list being worked through.
    std::vector<Ref<SceneObject>> movedObjects;
    std::vector<Ref<SceneObject>> movesInHand;
    // What the simulation follows of each watched object: its body and its level
    // colliders (in the object's component order), kept as they join and leave, so
    // a move is taken over without looking through the object's components.
    struct Followed {
        Rigidbody* body = nullptr;
        std::vector<Collider*> levelColliders;
        Vec3 told{0.0f};        // where it was last taken over (or last looked at), metres
        bool heldBack = false;  // moved while far from every moving body, not taken over yet
    };
    std::unordered_map<const SceneObject*, Followed> followed;
    bool mayHoldBack(const Followed& record) const;
    void followParts(SceneObject& object, Followed& record);
    // Level parts that game code moves (spinning coins, pendulums, gliding decks)
    // while no moving body is near them: the simulation takes their moves over only once a body
    // comes within reach, at the pose they have then. A long level's far parts then
    // cost nothing per step.
    struct Reach {
        Vec3 position{0.0f};
        float radius = 0.0f;  // metres
    };
    std::vector<Reach> reaches;
    std::vector<Ref<SceneObject>> heldBack;
    uint64_t steps = 0;
};

// Ray casts for game code: the world's physics, or no hit in a world without one.
struct Physics {
    static std::optional<RaycastHit> raycast(const World& world, const Vec3& origin,
                                             const Vec3& direction,
                                             float maxDistance = kUnlimitedDistance);
};

}  // namespace engine
