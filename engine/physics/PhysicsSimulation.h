#pragma once
// The game's physics: rigid bodies, their colliders, stand-alone colliders of the
// level (static, or moved by their objects as kinematic ones), triggers, wheels,
// contacts and ray casts, stepped at a fixed 0.02 s. Metres, kilograms, seconds;
// gravity (0, -9.81, 0). The physics library stays behind this header.
//
// One step (step()): moved stand-alone colliders take their new poses, wheels cast
// their rays and push their bodies, queued forces, drag and the angular speed cap
// are applied, the library advances one step, and the contacts of the step are
// listed in contactEvents() for the caller to deliver.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/Wheel.h"

namespace engine {

inline constexpr float kPhysicsStep = 0.02f;  // seconds of scaled time
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

enum class ForceMode {
    Force,           // newtons (or newton metres), spread over the step, divided by mass
    Acceleration,    // metres per second squared, spread over the step, mass ignored
    Impulse,         // newton seconds, at once, divided by mass
    VelocityChange,  // metres per second, at once, mass ignored
};

struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodySettings {
    Pose pose;                  // the body's object in the world
    float mass = 1.0f;          // kilograms
    float drag = 0.0f;          // per second: v <- v / (1 + drag * dt)
    float angularDrag = 0.05f;  // per second, the same rule for the spin
    Vec3 centerOfMass{0.0f};    // in the body's frame, metres
    bool isKinematic = false;
    bool useGravity = true;
    float maxAngularVelocity = 7.0f;  // radians per second
};

struct ColliderSettings {
    ColliderShape shape;
    // Relative to the body's object for a body's collider; the world pose for a
    // stand-alone one.
    Pose pose;
    bool isTrigger = false;
    bool enabled = true;
    uint64_t userData = 0;  // the owner's tag for this collider, handed back in contacts
};

struct RayHit {
    ColliderId collider;
    BodyId body;       // the collider's body; invalid for stand-alone colliders
    Vec3 point{0.0f};  // world, metres
    Vec3 normal{0.0f};
    float distance = 0.0f;  // from the ray's origin, metres
};

struct ContactPoint {
    Vec3 point{0.0f};         // world, metres: halfway between the two surfaces
    Vec3 normal{0.0f};        // unit, pointing from collider b towards collider a
    float separation = 0.0f;  // metres, negative when overlapping
};

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

struct ContactEvent {
    static constexpr int kMaxPoints = 8;

    ContactKind kind = ContactKind::CollisionEnter;
    ColliderId a, b;
    // Velocity of b's body relative to a's just before the step, m/s (zero for triggers).
    Vec3 relativeVelocity{0.0f};
    int pointCount = 0;  // none for triggers and exits
    std::array<ContactPoint, kMaxPoints> points{};
};

class PhysicsSimulation {
public:
    PhysicsSimulation();
    ~PhysicsSimulation();
    PhysicsSimulation(const PhysicsSimulation&) = delete;
    PhysicsSimulation& operator=(const PhysicsSimulation&) = delete;
    // With nothing left in it, starts over as a simulation just made: the library's
    // pair caches and the handle slots keep no trace of what was there, so a scene
    // steps the same whatever came before it. False (nothing done) otherwise.
    bool startOverIfEmpty();
    // Makes room for `count` bodies alive at once, so that bodies made in play (a
    // hazard breaking into parts) grow none of the lists kept by body.
    void reserveBodies(size_t count);

    // Advances the world by one fixed step of kPhysicsStep seconds.
    void step();
    // Contacts that began, lasted or ended in the last step, in a stable order. A
    // contact between bodies that are asleep (or a sleeping body and the level) lasts
    // without a stay event until one of them wakes; triggers are checked every step.
    // Valid until the next step.
    std::span<const ContactEvent> contactEvents() const { return {events.data(), eventCount}; }

    // Bodies. A destroyed body takes its colliders and wheels with it.
    BodyId createBody(const BodySettings& settings);
    void destroyBody(BodyId body);
    bool exists(BodyId body) const;
    // False while the body sleeps (it has come to rest and nothing woke it).
    bool isSimulated(BodyId body) const;
    // The bodies simulated after the last step, by slot: the ones that may have moved.
    std::span<const BodyId> simulatedBodies() const;

    // Pose of the body's object (not of its centre of mass).
    Pose pose(BodyId body) const;
    // Teleports the body; its velocity is kept.
    void setPose(BodyId body, const Pose& pose);
    // Moves the body to a position (metres) or rotation at the next step: a kinematic
    // body travels there and pushes what is in the way, a dynamic one is placed there.
    void movePosition(BodyId body, const Vec3& position);
    void moveRotation(BodyId body, const Quat& rotation);

    Vec3 velocity(BodyId body) const;  // metres per second
    void setVelocity(BodyId body, const Vec3& velocity);
    Vec3 angularVelocity(BodyId body) const;  // radians per second, world axes
    void setAngularVelocity(BodyId body, const Vec3& angularVelocity);
    // Velocity of the body's material at a world point, metres per second.
    Vec3 pointVelocity(BodyId body, const Vec3& worldPoint) const;

    float mass(BodyId body) const;
    void setMass(BodyId body, float kilograms);
    float drag(BodyId body) const;
    void setDrag(BodyId body, float perSecond);
    float angularDrag(BodyId body) const;
    void setAngularDrag(BodyId body, float perSecond);
    Vec3 centerOfMass(BodyId body) const;  // body frame, metres
    void setCenterOfMass(BodyId body, const Vec3& local);
    bool isKinematic(BodyId body) const;
    void setKinematic(BodyId body, bool kinematic);
    bool useGravity(BodyId body) const;
    void setUseGravity(BodyId body, bool enabled);
    float maxAngularVelocity(BodyId body) const;  // radians per second
    void setMaxAngularVelocity(BodyId body, float radiansPerSecond);

    // Queued until the next step. Forces act through the centre of mass.
    void addForce(BodyId body, const Vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(BodyId body, const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // World axes; newton metres for Force (per kilogram-metre-squared otherwise).
    void addTorque(BodyId body, const Vec3& torque, ForceMode mode = ForceMode::Force);
    // The body's own axes.
    void addRelativeTorque(BodyId body, const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Colliders: attached to a body (pose relative to it) or stand-alone (body invalid,
    // pose in the world). Mesh colliders are stand-alone only. Sizes, radii and masses
    // that are not positive are raised to kMinPhysicalSize with a logged warning.
    ColliderId createCollider(BodyId body, const ColliderSettings& settings);
    void destroyCollider(ColliderId collider);
    bool exists(ColliderId collider) const;
    // A disabled collider takes part in nothing: no contacts, no rays, no mass.
    void setColliderEnabled(ColliderId collider, bool enabled);
    bool colliderEnabled(ColliderId collider) const;
    bool isTrigger(ColliderId collider) const;
    // A stand-alone collider given a new world pose moves there at the next step, as a
    // kinematic object (what stands on it is carried); a body's collider takes a new
    // pose relative to its body.
    void setColliderPose(ColliderId collider, const Pose& pose);
    BodyId bodyOf(ColliderId collider) const;
    uint64_t userData(ColliderId collider) const;

    // Wheels, ray-cast suspensions pushing their body. `mount` is the top of the
    // suspension travel relative to the body's object; the wheel's forward is the
    // mount's +Z, its up +Y, its axle +X.
    WheelId createWheel(BodyId body, const WheelSettings& settings, const Pose& mount);
    void destroyWheel(WheelId wheel);
    // The wheel's settings, inputs and results. Valid until wheels are created or destroyed.
    Wheel& wheel(WheelId wheel);
    const Wheel& wheel(WheelId wheel) const;
    void setWheelMount(WheelId wheel, const Pose& mount);
    // Where the wheel is drawn: its centre on the suspension, rotation with its spin.
    Pose wheelPose(WheelId wheel) const;

    // Closest hit of a ray from origin along direction (need not be unit) within
    // maxDistance metres (kUnlimitedDistance for no limit). Triggers and colliders
    // the ray starts inside are ignored.
    std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction,
                                  float maxDistance = kUnlimitedDistance) const;

    // Gravity, metres per second squared.
    Vec3 gravity() const;
    void setGravity(const Vec3& gravity);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
    std::vector<ContactEvent> events;  // the first eventCount are this step's
    size_t eventCount = 0;
};

}  // namespace engine
