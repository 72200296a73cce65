// The physics components in a world: contacts reaching behaviours, wheels on a car
// object, level geometry moved through transforms, scene-file fields, validation.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace {

using namespace engine;

// Writes "<object>.<hook>:<other object>" for every contact hook it receives.
class ContactRecorder : public Behaviour {
public:
    // Set by recorder() right after the component is added. note() dereferences it without a
    // check, so a recorder added another way must get its log before the first contact.
    std::vector<std::string>* log = nullptr;
    // Optional. It runs after the line is written, so the log shows the enter even when the
    // callback switches off the collider behind it.
    std::function<void(Collider&)> whenEntered;
    // Copies of the hits given to onCollisionEnter. Stays and exits are logged but not kept here,
    // so the size counts the enters.
    std::vector<Collision> collisions;

    void onTriggerEnter(Collider& other) override {
        note("triggerEnter", other.object());
        if (whenEntered) whenEntered(other);
    }
    void onTriggerExit(Collider& other) override { note("triggerExit", other.object()); }
    void onCollisionEnter(const Collision& hit) override {
        note("collisionEnter", *hit.object);
        collisions.push_back(hit);
    }
    void onCollisionStay(const Collision& hit) override { note("collisionStay", *hit.object); }
    void onCollisionExit(const Collision& hit) override { note("collisionExit", *hit.object); }

private:
    // The object whose behaviour was called comes first in the line; linesOf() depends on that to
    // pick out one receiver.
    void note(const char* hook, const SceneObject& other) {
        log->push_back(object().name() + "." + hook + ":" + other.name());
    }
};

// The members are built in the order they are declared: the world needs the registry and the
// physics needs the world, so they can't be reordered. The constructor's body runs after that,
// which registers the physics types before a test body adds its first component.
class PhysicsComponents : public ::testing::Test {
protected:
    PhysicsComponents() { registerPhysicsTypes(registry); }

    // A frame lasts 0.02 s, so 50 frames make one second and something moving at 5 m/s covers 0.1
    // m a frame. The frame counts and distances in the tests are worked out from this.
    void frames(int count) {
        for (int i = 0; i < count; ++i) world.runFrame(0.02f);
    }

    // Without a Rigidbody the result is level geometry; tests that want a loose crate add the body
    // afterwards. The position is local to the parent, and the size is the full edge length: a box
    // 1 m high centred at y = -0.5 has its top at y = 0.
    SceneObject* solid(const std::string& name, const Vec3& position, const Vec3& size,
                       Transform* parent = nullptr) {
        SceneObject* object = world.createObject(name, parent);
        object->transform().setLocalPosition(position);
        object->addComponent<BoxCollider>()->setSize(size);
        return object;
    }

    ContactRecorder* recorder(SceneObject* object) {
        auto* r = object->addComponent<ContactRecorder>();
        r->log = &log;
        return r;
    }

    std::vector<std::string> linesOf(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : log) {
            // Searching backwards from index 0 can match only at the start, so this is a
            // starts-with test. Callers include the dot in the prefix, so that it ends exactly at
            // the receiver's name.
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }

    TypeRegistry registry;
    World world{registry};
    PhysicsWorld physics{world};
    std::vector<std::string> log;
};

// A body root with its collider on a child, sliding along +X without gravity.
SceneObject* slidingBody(World& world, float x) {
    SceneObject* root = world.createObject("Car");
    root->transform().setLocalPosition({x, 0.0f, 0.0f});
    auto* body = root->addComponent<Rigidbody>();
    body->setUseGravity(false);
    SceneObject* shell = world.createObject("Shell", &root->transform());
    shell->addComponent<BoxCollider>()->setSize(Vec3{0.5f});
    // The speed is set on the root's body and carries the child's collider along: 0.1 m a frame,
    // or 10 m in the 100 frames the trigger tests run.
    body->setVelocity({5.0f, 0.0f, 0.0f});
    return root;
}

// Three recorders watch one pass: on the trigger, on the body's root and on the child that holds
// the collider. The trigger is told of the collider's own object, Shell, while the root hears of
// the coin although it has no collider itself.
TEST_F(PhysicsComponents, TriggerPassedThroughTellsTheTriggerAndTheBodysRootOnceEach) {
    SceneObject* coin = solid("Coin", {}, Vec3{1.0f});
    coin->component<BoxCollider>()->setTrigger(true);
    recorder(coin);
    SceneObject* car = slidingBody(world, -4.0f);
    recorder(car);
    recorder(&car->transform().child(0)->object());
    // The coin reaches 0.5 m from the origin and the shell 0.25 m from its centre, so they overlap
    // from x = -0.75 to 0.75. Starting at -4, the car enters after about 33 frames, leaves after
    // about 48 and ends near x = 6.
    frames(100);
    EXPECT_EQ(linesOf("Coin."),
              (std::vector<std::string>{"Coin.triggerEnter:Shell", "Coin.triggerExit:Shell"}));
    EXPECT_EQ(linesOf("Car."),
              (std::vector<std::string>{"Car.triggerEnter:Coin", "Car.triggerExit:Coin"}));
    EXPECT_EQ(linesOf("Shell."),
              (std::vector<std::string>{"Shell.triggerEnter:Coin", "Shell.triggerExit:Coin"}));
    // The car moved its object.
    EXPECT_GT(car->transform().worldPosition().x, 4.0f);
}

TEST_F(PhysicsComponents, DisablingATriggerInItsEnterCallbackStopsItsCallbacks) {
    SceneObject* checkpoint = solid("CheckPoint", {}, Vec3{1.0f});
    auto* collider = checkpoint->component<BoxCollider>();
    collider->setTrigger(true);
    // This recorder has to be added before the second one: the test needs the disabling callback
    // to come first, with another behaviour still waiting for the same event.
    recorder(checkpoint)->whenEntered = [collider](Collider&) { collider->setEnabled(false); };
    recorder(checkpoint);  // a second behaviour on the same object, after the one that disables
    SceneObject* car = slidingBody(world, -4.0f);
    recorder(car);
    frames(100);
    // The whole log is compared, not one receiver's lines. Disabling the collider in the first
    // callback therefore has to silence the second behaviour on the checkpoint, the car's enter,
    // and the exit that would come later.
    EXPECT_EQ(log, (std::vector<std::string>{"CheckPoint.triggerEnter:Shell"}));
}

TEST_F(PhysicsComponents, CollisionHooksCarryTheOtherPartyAndNormalsTowardsTheReceiver) {
    SceneObject* ground = solid("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    recorder(ground);
    SceneObject* crate = solid("Crate", {0.0f, 1.0f, 0.0f}, Vec3{1.0f});
    crate->addComponent<Rigidbody>();
    ContactRecorder* crateLog = recorder(crate);
    // The crate's underside starts 0.5 m above the ground's top. That fall takes about a third of
    // a second, so most of the 60 frames are left for stays.
    frames(60);
    const auto crateLines = linesOf("Crate.");
    ASSERT_GE(crateLines.size(), 3u);
    EXPECT_EQ(crateLines[0], "Crate.collisionEnter:Ground");
    for (size_t i = 1; i < crateLines.size(); ++i)
        EXPECT_EQ(crateLines[i], "Crate.collisionStay:Ground");
    // Both parties are told of each event, so the ground has as many lines as the crate.
    EXPECT_EQ(linesOf("Ground.").size(), crateLines.size());

    ASSERT_EQ(crateLog->collisions.size(), 1u);
    const Collision& hit = crateLog->collisions[0];
    EXPECT_EQ(hit.collider, ground->component<BoxCollider>());
    EXPECT_EQ(hit.object, ground);
    // Ground is level geometry without a Rigidbody, so the hit has a collider and an object but a
    // null body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GT(hit.contactCount, 0);
    EXPECT_NEAR(hit.normal().y, 1.0f, 1e-3f);  // pushes the crate up
    // The velocity is the other party's relative to the receiver. With the ground at rest and the
    // crate falling at about 3 m/s, it is 0 - (-3) = +3, hence positive for the crate.
    EXPECT_GT(hit.relativeVelocity.y, 1.0f);   // the ground comes up at the falling crate

    // From here the log holds just what follows the lift. Gravity goes off before the crate is
    // moved, so that it stays at y = 5 and the exit isn't followed by a new enter.
    log.clear();
    crate->component<Rigidbody>()->setUseGravity(false);
    crate->transform().setWorldPosition({0.0f, 5.0f, 0.0f});
    frames(5);
    EXPECT_EQ(linesOf("Crate."), (std::vector<std::string>{"Crate.collisionExit:Ground"}));
    EXPECT_NEAR(crate->transform().worldPosition().y, 5.0f, 1e-4f);
}

// Covers both ways in for a bad number, the transform and the velocity. The body has to return to
// its last good pose, not just to some finite one, so the checks compare with where the crate
// rested.
TEST_F(PhysicsComponents, NotANumberWrittenIntoABodysTransformIsUndone) {
    solid("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    SceneObject* crate = solid("Crate", {0.0f, 0.5f, 0.0f}, Vec3{1.0f});
    auto* body = crate->addComponent<Rigidbody>();
    frames(200);  // long enough to fall asleep
    // The crate is expected to be asleep by now, so the bad pose has to be noticed on a body that
    // is not being simulated.
    crate->transform().setWorldPosition({std::nanf(""), 0.5f, 0.0f});
    frames(2);
    const Vec3 position = crate->transform().worldPosition();
    EXPECT_NEAR(position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(position.y, 0.5f, 0.02f);
    // The velocity is written after the pose has recovered, so a failure below points to the
    // velocity and not to what the first half left behind.
    body->setVelocity({std::nanf(""), 0.0f, 0.0f});
    frames(2);
    EXPECT_TRUE(std::isfinite(body->velocity().x));
    EXPECT_NEAR(crate->transform().worldPosition().x, 0.0f, 1e-3f);
}

// The lift has no Rigidbody; moving its transform is the only thing that drives it. Its top starts
// at -0.25 + 0.25 = 0, where the crate's underside rests.
TEST_F(PhysicsComponents, BoxOnALiftMovedByItsTransformRidesUp) {
    SceneObject* lift = solid("Lift", {0.0f, -0.25f, 0.0f}, {4.0f, 0.5f, 4.0f});
    SceneObject* crate = solid("Crate", {0.0f, 0.5f, 0.0f}, Vec3{1.0f});
    crate->addComponent<Rigidbody>();
    frames(30);
    for (int i = 1; i <= 100; ++i) {
        // One small move for each frame gives a steady 1 m/s. After 100 moves the lift has risen 2
        // m, which takes the crate's centre from 0.5 to 2.5.
        lift->transform().setLocalPosition({0.0f, -0.25f + 0.02f * float(i), 0.0f});
        frames(1);
    }
    EXPECT_NEAR(crate->transform().worldPosition().y, 2.5f, 0.05f);
}

// Level geometry follows its transform however it is moved: through a parent with no
// physics of its own, or by itself with something else (a renderer) reading the
// new pose before the step does.
TEST_F(PhysicsComponents, LiftDeckFollowsItsParentAndMovesReadByOthers) {
    struct Case {
        const char* name;
        bool throughParent;
    };
    for (const Case& c : {Case{"moved through its parent", true},
                          Case{"moved itself, pose read in between", false}}) {
        SCOPED_TRACE(c.name);
        // The fixture's world is shared by both cases, so the first case's crane and crate must go
        // before the second is built in the same place.
        world.destroyAllObjects();
        SceneObject* crane = world.createObject("Crane");
        SceneObject* deck =
            solid("Deck", {0.0f, -0.25f, 0.0f}, {4.0f, 0.5f, 4.0f}, &crane->transform());
        SceneObject* crate = solid("Crate", {0.0f, 0.5f, 0.0f}, Vec3{1.0f});
        crate->addComponent<Rigidbody>();
        frames(30);
        for (int i = 1; i <= 100; ++i) {
            const float rise = 0.02f * float(i);
            if (c.throughParent) {
                // The deck's local position stays as it was and only its world pose changes. The
                // physics has to notice a move made on an object that has no collider or body.
                crane->transform().setLocalPosition({0.0f, rise, 0.0f});
            } else {
                deck->transform().setLocalPosition({0.0f, -0.25f + rise, 0.0f});
                // This check is also the early read the case is about: it asks for the world pose
                // between the move and the frame. The crane stays at the origin here, so the
                // deck's local and world heights are equal.
                EXPECT_NEAR(deck->transform().worldPosition().y, -0.25f + rise, 1e-5f);
            }
            frames(1);
        }
        EXPECT_NEAR(crate->transform().worldPosition().y, 2.5f, 0.05f);
    }
}

// A lift whose parts change while it moves: the physics keeps what it follows of each
// object as parts join and leave, and must then follow what is left, or what has
// newly become level geometry.
TEST_F(PhysicsComponents, ALiftIsFollowedWhateverPartsJoinOrLeaveIt) {
    struct Case {
        const char* name;
        bool kinematicBody;
        std::function<void(SceneObject& lift)> change;
    };
    const Case cases[] = {
        {"the first deck removed, a second kept", false,
         [this](SceneObject& lift) {
             // The new deck is added before the old one is destroyed, and has the same size, so
             // the crate's support keeps its shape through the change.
             lift.addComponent<BoxCollider>()->setSize({4.0f, 0.5f, 4.0f});
             world.destroy(lift.component<BoxCollider>());
         }},
        {"its kinematic body removed", true,
         [this](SceneObject& lift) { world.destroy(lift.component<Rigidbody>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.destroyAllObjects();
        SceneObject* lift = world.createObject("Lift");
        lift->transform().setLocalPosition({0.0f, -0.25f, 0.0f});
        if (c.kinematicBody) lift->addComponent<Rigidbody>()->setKinematic(true);
        lift->addComponent<BoxCollider>()->setSize({4.0f, 0.5f, 4.0f});
        SceneObject* crate = solid("Crate", {0.0f, 0.5f, 0.0f}, Vec3{1.0f});
        crate->addComponent<Rigidbody>();
        frames(30);
        for (int i = 1; i <= 100; ++i) {
            // The change comes after 19 moves, with 81 still to go. If the lift were no longer
            // followed from here, the crate would stay near 0.5 + 0.38 = 0.88, far from the 2.5
            // expected at the end.
            if (i == 20) c.change(*lift);
            lift->transform().setLocalPosition({0.0f, -0.25f + 0.02f * float(i), 0.0f});
            frames(1);
        }
        EXPECT_NEAR(crate->transform().worldPosition().y, 2.5f, 0.05f);
    }
}

TEST_F(PhysicsComponents, CarObjectWithFourWheelCollidersSettlesAndDrives) {
    solid("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    SceneObject* car = world.createObject("Car");
    car->transform().setLocalPosition({0.0f, 1.2f, 0.0f});
    // The turn puts the car's local Z axis along world X. The box is therefore 4 m long in the
    // driving direction, and the mounts at z = 1.3 are the front pair.
    car->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});  // facing +X
    auto* body = car->addComponent<Rigidbody>();
    body->setMass(1000.0f);
    car->addComponent<BoxCollider>()->setSize({1.6f, 0.5f, 4.0f});
    std::vector<WheelCollider*> wheels;
    for (const Vec3 mount : {Vec3{-0.8f, -0.35f, 1.3f}, Vec3{0.8f, -0.35f, 1.3f},
                             Vec3{-0.8f, -0.35f, -1.3f}, Vec3{0.8f, -0.35f, -1.3f}}) {
        // Each wheel sits on a child object and has no body of its own; it has to find the one on
        // the car above it, which attachedRigidbody() confirms below.
        SceneObject* wheelObject = world.createObject("Wheel", &car->transform());
        wheelObject->transform().setLocalPosition(mount);
        auto* wheel = wheelObject->addComponent<WheelCollider>();
        wheel->setRadius(0.35f);
        wheels.push_back(wheel);
    }
    // Three seconds without torque let the suspension come to rest, so that the wheel poses are
    // read on a standing car.
    frames(150);
    for (WheelCollider* wheel : wheels) {
        EXPECT_TRUE(wheel->isGrounded());
        EXPECT_EQ(wheel->attachedRigidbody(), body);
        WheelGroundHit hit;
        ASSERT_TRUE(wheel->getGroundHit(hit));
        EXPECT_EQ(hit.collider->object().name(), "Ground");
        Vec3 position;
        Quat rotation;
        wheel->getWorldPose(position, rotation);
        // The ground's top is at y = 0, so a wheel of radius 0.35 that just touches it has its
        // centre at 0.35.
        EXPECT_NEAR(position.y, 0.35f, 0.01f);
    }
    for (WheelCollider* wheel : wheels) wheel->setMotorTorque(300.0f);
    frames(100);
    // Four wheels at 300 N m over a radius of 0.35 m push with about 3400 N, or 3.4 m/s² for 1000
    // kg. Two seconds of that give nearly 7 m/s at best; the limit of 3 leaves room for losses.
    EXPECT_GT(body->velocity().x, 3.0f);
    EXPECT_NEAR(car->transform().worldPosition().x, body->position().x, 1e-5f);
    EXPECT_GT(car->transform().worldPosition().x, 1.0f);
}

TEST_F(PhysicsComponents, DeactivatingAnObjectTakesItsCollidersOut) {
    solid("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    SceneObject* shelf = solid("Shelf", {0.0f, 2.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
    // Casts straight down the middle, through the shelf's top at y = 2.1 and then the ground's at
    // 0. No frame runs between the changes below, so each of them has to show in the next query at
    // once.
    auto hitName = [this] {
        const auto hit = Physics::raycast(world, {0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
        return hit ? hit->collider->object().name() : std::string("nothing");
    };
    EXPECT_EQ(hitName(), "Shelf");
    shelf->setActive(false);
    EXPECT_EQ(hitName(), "Ground");
    shelf->setActive(true);
    EXPECT_EQ(hitName(), "Shelf");
    // destroyNow() is used because the next line expects the shelf to be gone without a frame in
    // between. The pointer must not be used after this.
    world.destroyNow(shelf);
    EXPECT_EQ(hitName(), "Ground");
}

TEST_F(PhysicsComponents, ScenesSetFieldsByTheirDesignersNamesAndValidationReportsBadOnes) {
    SceneObject* object = world.createObject("Crate");
    auto* body = object->addComponent<Rigidbody>();
    auto* box = object->addComponent<BoxCollider>();
    // Goes through the registered field info instead of the setters, as loading a scene would. The
    // ASSERT leaves just this lambda, not the test, so later reads still run after an unknown
    // field name.
    auto read = [this](Component& part, const char* field, const nlohmann::json& value) {
        ReadContext context{registry};
        const FieldInfo* info = part.type()->findField(field);
        ASSERT_NE(info, nullptr) << field;
        EXPECT_TRUE(info->read(&part, value, context)) << field << ": " << context.error;
    };
    read(*body, "mass", 12.5f);
    read(*body, "drag", 3.0f);
    read(*body, "isKinematic", true);
    read(*body, "centerOfMass", nlohmann::json::array({0.0f, -0.5f, 0.0f}));
    // The bad sizes have to be read without an error; it is validate() that reports them. The x of
    // 2 is good and must not appear in the list.
    read(*box, "size", nlohmann::json::array({2.0f, 0.0f, -1.0f}));
    read(*box, "isTrigger", true);
    EXPECT_EQ(body->mass(), 12.5f);
    EXPECT_EQ(body->drag(), 3.0f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->centerOfMass().y, -0.5f);
    EXPECT_TRUE(box->isTrigger());

    std::vector<std::string> problems;
    box->validate(problems);
    read(*body, "mass", -1.0f);
    // validate() appends to the list it is given, so the box's two problems come first and the
    // body's follows. The list is cleared before the wheel is validated for the same reason.
    body->validate(problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"BoxCollider: size.y 0 is not positive",
                                                  "BoxCollider: size.z -1 is not positive",
                                                  "Rigidbody: mass -1 is not positive"}));

    // The object has no parent and no Rigidbody, which is what brings the second problem expected
    // for the wheel.
    SceneObject* wheelObject = world.createObject("LooseWheel");
    auto* wheel = wheelObject->addComponent<WheelCollider>();
    read(*wheel, "radius", 0.0f);
    read(*wheel, "suspensionSpring", nlohmann::json{{"spring", 20000.0f}, {"damper", 100.0f}});
    read(*wheel, "forwardFriction", nlohmann::json{{"peakSlip", 0.0f}, {"stiffness", 0.5f}});
    EXPECT_EQ(wheel->suspensionSpring().spring, 20000.0f);
    EXPECT_EQ(wheel->forwardFriction().stiffness, 0.5f);
    problems.clear();
    wheel->validate(problems);
    EXPECT_EQ(problems,
              (std::vector<std::string>{"WheelCollider: radius 0 is not positive",
                                        "WheelCollider: no Rigidbody at or above its object"}));
}

TEST_F(PhysicsComponents, RampMeshColliderHoldsABallThatRollsDownItsSlope) {
    SceneObject* ramp = world.createObject("Ramp");
    ramp->transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    ramp->addComponent<MeshCollider>()->setSize({4.0f, 2.0f, 4.0f});
    // The ramp is 2 m high and 4 m long, centred at y = 1, so its surface is at 1 + x / 2: 1.5 at
    // x = 1. The ray checks this before the ball relies on it.
    const auto onSlope = Physics::raycast(world, {1.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(onSlope.has_value());
    EXPECT_EQ(onSlope->collider->object().name(), "Ramp");
    EXPECT_NEAR(onSlope->point.y, 1.5f, 1e-3f);
    SceneObject* ball = world.createObject("Ball");
    ball->transform().setLocalPosition({1.0f, 3.0f, 0.0f});
    ball->addComponent<Rigidbody>();
    ball->addComponent<SphereCollider>()->setRadius(0.25f);
    // The ball needs about half a second to fall to the slope, and the other half is left for
    // rolling. Nothing lies under the ramp: a ball that fell through would be near y = -1.9 by
    // now, well below the limit of 1.
    frames(50);
    // It landed on the slope (above the 1.5 m it has at x = 1) and rolls down, towards -X.
    EXPECT_GT(ball->transform().worldPosition().y, 1.0f);
    EXPECT_LT(ball->transform().worldPosition().x, 1.0f);
    EXPECT_LT(ball->component<Rigidbody>()->velocity().x, 0.0f);
}

}  // namespace
