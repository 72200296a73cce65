// Rigid bodies: falling, resting, drag, spin cap, forces, moves, bad numbers and
// repeatable runs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "SimulationScene.h"
#include "engine/physics/PhysicsSimulation.h"

namespace physics_test {
namespace {

// Runs small scenes in a physics simulation and compares poses and velocities with values from
// simple formulas or with resting heights. Each test builds its own simulation, creates bodies and
// their colliders, then gives velocities, forces or moves and advances by single steps or through
// a helper that runs many. Forces and moves are given before the step that carries them out. The
// later tests feed in bad numbers and sizes, and the last one compares two whole runs bit by bit.
TEST(Body, DroppedBoxComesToRestOnTheGround) {
    PhysicsSimulation world;
    addGround(world);
    const BodyId box = addBox(world, {0.0f, 3.0f, 0.0f});
    run(world, 200);
    // The box comes to rest with its centre half an edge above the ground, whose top is at 0. The
    // small allowance leaves room for contacts that sink in or stand off a little.
    EXPECT_NEAR(world.pose(box).position.y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(world.velocity(box)), 0.05f);
}

TEST(Body, DragSlowsAsOneOverOnePlusDragTimesStep) {
    PhysicsSimulation world;
    BodySettings settings;
    settings.useGravity = false;
    settings.drag = 3.0f;
    const BodyId body = world.createBody(settings);
    world.createCollider(body, boxShape(Vec3{1.0f}));
    world.setVelocity(body, {10.0f, 0.0f, 0.0f});
    for (int step = 1; step <= 50; ++step) {
        world.step();
        // Each step divides the speed by 1 + drag * step, so after n steps it has been divided n
        // times. With a step of 0.02 s that is 10 / 1.06 = 9.43 after one step and 8.90 after two.
        const float expected = 10.0f / std::pow(1.0f + 3.0f * kPhysicsStep, float(step));
        // The allowance shrinks along with the speed, so late steps are held to the same relative
        // accuracy as early ones.
        ASSERT_NEAR(world.velocity(body).x, expected, expected * 1e-4f) << "step " << step;
    }
}

// A body asleep on the ground and set moving again by game code is slowed by its
// drag from its first step out of sleep on, as any other.
TEST(Body, DragActsOnABodyWokenBySettingItsVelocity) {
    PhysicsSimulation world;
    addGround(world);
    BodySettings settings;
    settings.drag = 3.0f;
    settings.pose.position = {0.0f, 0.5f, 0.0f};
    const BodyId body = world.createBody(settings);
    world.createCollider(body, boxShape(Vec3{1.0f}));
    // The loop has an upper limit, so a body that never falls asleep fails the check below instead
    // of hanging the test.
    for (int step = 0; step < 400 && world.isSimulated(body); ++step) world.step();
    ASSERT_FALSE(world.isSimulated(body)) << "the box never fell asleep";
    // Switched off before the box is lifted, so that it can come to rest in the air. Ground
    // contact would slow it by friction as well and spoil the drag figure.
    world.setUseGravity(body, false);
    world.setPose(body, Pose{{0.0f, 3.0f, 0.0f}, {}});  // clear of the ground
    // A step is run before the loop asks again, since otherwise the sleep left over from the
    // ground could end the loop at once.
    run(world, 1);
    for (int i = 0; i < 200 && world.isSimulated(body); ++i) world.step();
    ASSERT_FALSE(world.isSimulated(body)) << "the box never fell asleep in the air";
    world.setVelocity(body, {10.0f, 0.0f, 0.0f});
    world.step();
    // Exactly one step has passed since the velocity was set, so exactly one division by the drag
    // factor is expected. A result of 10 would mean that the waking step left the drag out.
    EXPECT_NEAR(world.velocity(body).x, 10.0f / (1.0f + 3.0f * kPhysicsStep), 1e-3f);
}

TEST(Body, HugeRelativeAngularAccelerationIsCappedAtTheMaximumSpin) {
    struct Case {
        float maximum;
    };
    for (const Case c : {Case{7.0f}, Case{2.0f}}) {
        PhysicsSimulation world;
        BodySettings settings;
        settings.useGravity = false;
        settings.angularDrag = 0.0f;
        settings.maxAngularVelocity = c.maximum;
        // The tilt moves the body's X axis away from the world's, so a torque wrongly applied
        // about the world axis would fail the direction check.
        settings.pose.rotation = glm::angleAxis(0.7f, glm::normalize(Vec3{0.0f, 1.0f, 1.0f}));
        const BodyId body = world.createBody(settings);
        world.createCollider(body, boxShape({1.0f, 0.5f, 2.0f}));
        // Far more than either cap allows, even within a single step. The sign is negative, which
        // is why the spin is compared with the reversed X axis below.
        world.addRelativeTorque(body, {-100022.0f, 0.0f, 0.0f}, ForceMode::Acceleration);
        world.step();
        const Vec3 spin = world.angularVelocity(body);
        EXPECT_NEAR(glm::length(spin), c.maximum, 1e-3f);
        // About the body's own X axis, which is not the world's.
        const Vec3 bodyX = world.pose(body).rotation * Vec3{1.0f, 0.0f, 0.0f};
        EXPECT_NEAR(glm::dot(glm::normalize(spin), -bodyX), 1.0f, 1e-3f);
    }
}

TEST(Body, ForceModesScaleByMassAndStepAsNamed) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, for 10 units on a 4 kg body
    };
    // The step length scales the first two modes and the mass divides Force and Impulse. For 10
    // units on 4 kg an impulse gives 2.5 at once, while a velocity change gives the full 10.
    const Case cases[] = {{ForceMode::Force, 10.0f / 4.0f * kPhysicsStep},
                          {ForceMode::Acceleration, 10.0f * kPhysicsStep},
                          {ForceMode::Impulse, 10.0f / 4.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        PhysicsSimulation world;
        BodySettings settings;
        settings.useGravity = false;
        settings.mass = 4.0f;
        const BodyId body = world.createBody(settings);
        world.createCollider(body, boxShape(Vec3{1.0f}));
        world.addForce(body, {10.0f, 0.0f, 0.0f}, c.mode);
        world.step();
        EXPECT_NEAR(world.velocity(body).x, c.expectedSpeed, 1e-5f) << int(c.mode);
    }
}

TEST(Body, GravityCanBeSwitchedOffPerBody) {
    PhysicsSimulation world;
    const BodyId falling = addBox(world, {0.0f, 10.0f, 0.0f});
    // Set 5 units to the side, so the falling box cannot touch it and only gravity could move it.
    const BodyId floating = addBox(world, {5.0f, 10.0f, 0.0f});
    world.setUseGravity(floating, false);
    run(world, 25);
    EXPECT_LT(world.pose(falling).position.y, 9.0f);
    EXPECT_FLOAT_EQ(world.pose(floating).position.y, 10.0f);
}

TEST(Body, TurnsAboutItsCentreOfMass) {
    PhysicsSimulation world;
    BodySettings settings;
    settings.useGravity = false;
    settings.angularDrag = 0.0f;
    // The collider stays around the body's origin while the centre of mass lies one unit along X,
    // so the origin itself has to travel on a circle of radius 1.
    settings.centerOfMass = {1.0f, 0.0f, 0.0f};
    const BodyId body = world.createBody(settings);
    world.createCollider(body, boxShape(Vec3{1.0f}));
    world.setAngularVelocity(body, {0.0f, 1.0f, 0.0f});
    run(world, 50);  // one radian about the point (1, 0, 0)
    const Vec3 origin = world.pose(body).position;
    EXPECT_NEAR(glm::length(origin - Vec3{1.0f, 0.0f, 0.0f}), 1.0f, 1e-3f);
    // The distance check alone would also pass for a body spinning about its own origin, which
    // stays 1 away from (1, 0, 0). After one radian the origin should have moved by 2 * sin(0.5) =
    // 0.96, so more than 0.5 shows that it really went round.
    EXPECT_GT(glm::length(origin), 0.5f);
}

TEST(Body, MovePositionPlacesADynamicBodyAtTheNextStep) {
    PhysicsSimulation world;
    const BodyId box = addBox(world, {0.0f, 5.0f, 0.0f});
    world.setUseGravity(box, false);
    world.movePosition(box, {3.0f, 5.0f, 0.0f});
    // The call only notes the target, and the pose must not change until the step has run.
    EXPECT_FLOAT_EQ(world.pose(box).position.x, 0.0f);
    world.step();
    EXPECT_NEAR(world.pose(box).position.x, 3.0f, 1e-5f);
}

TEST(Body, KinematicBodyMovedIntoABoxPushesIt) {
    PhysicsSimulation world;
    addGround(world);
    const BodyId pusher = addBox(world, {-2.0f, 0.5f, 0.0f});
    world.setKinematic(pusher, true);
    const BodyId box = addBox(world, {0.0f, 0.5f, 0.0f});
    // Lets the box settle on the ground first, so that what follows comes from the push.
    run(world, 20);
    for (int step = 1; step <= 100; ++step) {
        // Moves by 0.02 a step, so 100 steps bring the pusher from -2 to 0. Small steps let it
        // press on the box instead of jumping into it.
        world.movePosition(pusher, {-2.0f + 0.02f * float(step), 0.5f, 0.0f});
        world.step();
    }
    EXPECT_NEAR(world.pose(pusher).position.x, 0.0f, 1e-4f);
    // The pusher ends with its front face at 0.5 and the box is half an edge deep, so its centre
    // should be near 1. The limit of 0.9 allows for some overlap.
    EXPECT_GT(world.pose(box).position.x, 0.9f);
}

TEST(Body, NotANumberFromGameCodeIsRefusedAndTheBodyRests) {
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas that capture nothing, so the bad number is
        // handed over as an argument.
        void (*spoil)(PhysicsSimulation&, BodyId, float);
    };
    const Case cases[] = {
        {"velocity",
         [](PhysicsSimulation& w, BodyId b, float n) {
             w.setVelocity(b, {n, 0.0f, 0.0f});
         }},
        {"angular velocity",
         [](PhysicsSimulation& w, BodyId b, float n) {
             w.setAngularVelocity(b, {0.0f, n, 0.0f});
         }},
        {"pose",
         [](PhysicsSimulation& w, BodyId b, float n) {
             w.setPose(b, Pose{{n, 1.0f, 0.0f}, {}});
         }},
        {"move",
         [](PhysicsSimulation& w, BodyId b, float n) {
             w.movePosition(b, {0.0f, n, 0.0f});
         }},
        {"force",
         [](PhysicsSimulation& w, BodyId b, float n) {
             w.addForce(b, {0.0f, n, 0.0f});
         }},
    };
    for (const Case& c : cases) {
        PhysicsSimulation world;
        addGround(world);
        const BodyId box = addBox(world, {0.0f, 2.0f, 0.0f});
        // A neighbour that is never given a bad number. It must land normally, which shows that
        // the value did not spread through the simulation.
        const BodyId other = addBox(world, {3.0f, 2.0f, 0.0f});
        world.setVelocity(box, {1.0f, 0.0f, 0.0f});
        run(world, 5);
        // Done while the box is still in the air, so it must go on falling afterwards and reach
        // its resting height as if the call had not been made.
        c.spoil(world, box, nan);
        run(world, 100);
        const Pose pose = world.pose(box);
        EXPECT_TRUE(std::isfinite(pose.position.x) && std::isfinite(pose.position.y)) << c.what;
        EXPECT_NEAR(pose.position.y, 0.5f, 0.05f) << c.what;
        EXPECT_TRUE(std::isfinite(world.velocity(box).x)) << c.what;
        EXPECT_NEAR(world.pose(other).position.y, 0.5f, 0.05f) << c.what;
    }
}

TEST(Body, NonPositiveMassAndSizesAreRaisedToASmallValue) {
    struct Case {
        const char* what;
        ColliderShape shape;
        size_t problems;
    };
    // The defaults are valid for every kind, so each row spoils only the values it names.
    auto shape = [](ShapeKind kind, Vec3 size, float radius = 0.5f, float height = 2.0f,
                    int direction = 1) {
        ColliderShape made;
        made.kind = kind;
        made.size = size;
        made.radius = radius;
        made.height = height;
        made.direction = direction;
        return made;
    };
    // The count covers separate faults: the flat box has two bad edges, 0 and -1, and the second
    // capsule row has a single one, since axes run from 0 to 2 and it asks for 3.
    const Case cases[] = {
        {"sound box", shape(ShapeKind::Box, {1.0f, 2.0f, 3.0f}), 0},
        {"flat box", shape(ShapeKind::Box, {0.0f, -1.0f, 1.0f}), 2},
        {"sphere of no radius", shape(ShapeKind::Sphere, Vec3{1.0f}, 0.0f), 1},
        {"capsule", shape(ShapeKind::Capsule, Vec3{1.0f}, -0.5f, -2.0f), 2},
        {"capsule on a fourth axis", shape(ShapeKind::Capsule, Vec3{1.0f}, 0.5f, 2.0f, 3), 1},
        {"mesh without triangles", shape(ShapeKind::Mesh, Vec3{1.0f}), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shapeProblems(c.shape).size(), c.problems) << c.what;
        if (c.shape.kind == ShapeKind::Mesh) continue;
        // Clamping must remove every reported problem at once and also keep a capsule at least as
        // tall as its two round ends together. Shapes of other kinds carry the same two fields and
        // are held to the same rule.
        const ColliderShape safe = clampedShape(c.shape);
        EXPECT_TRUE(shapeProblems(safe).empty()) << c.what;
        EXPECT_GE(safe.height, 2.0f * safe.radius) << c.what;
    }

    PhysicsSimulation world;
    addGround(world);
    BodySettings settings;
    settings.mass = -5.0f;
    settings.pose.position = {0.0f, 1.0f, 0.0f};
    const BodyId body = world.createBody(settings);
    const ColliderId collider = world.createCollider(body, boxShape({0.0f, -1.0f, 1.0f}));
    // A mass of -5 is raised to the smallest permitted value and not refused, so game code still
    // gets a usable body.
    EXPECT_EQ(world.mass(body), kMinPhysicalSize);
    EXPECT_TRUE(world.exists(collider));
    run(world, 100);
    EXPECT_TRUE(std::isfinite(world.pose(body).position.y));
    ColliderSettings emptyMesh;
    emptyMesh.shape.kind = ShapeKind::Mesh;
    // A mesh without triangles has no size that could be raised, so here the returned id must name
    // no collider.
    EXPECT_FALSE(world.exists(world.createCollider({}, emptyMesh)));
}

// Raw bits of every body's pose, to compare two runs exactly.
std::vector<float> runScene(int steps) {
    PhysicsSimulation world;
    addGround(world);
    std::vector<BodyId> boxes;
    for (int i = 0; i < 12; ++i) {
        // The boxes start 1.1 apart in height, more than their edge, so none overlap at first. The
        // sideways offsets make them land unevenly and tumble, which gives the solver many
        // contacts to keep in order.
        boxes.push_back(
            addBox(world, {float(i % 3) * 0.7f, 1.0f + float(i) * 1.1f, float(i % 2) * 0.3f}));
    }
    const TestCar car = addCar(world, Pose{{6.0f, 1.2f, 0.0f}, {}});
    setMotor(world, car, 300.0f);
    run(world, steps);
    std::vector<float> state;
    // Added to the same list so that the car's pose is recorded too. Seven numbers for each of 13
    // bodies make 91 floats.
    boxes.push_back(car.body);
    for (BodyId body : boxes) {
        const Pose p = world.pose(body);
        state.insert(state.end(), {p.position.x, p.position.y, p.position.z, p.rotation.x,
                                   p.rotation.y, p.rotation.z, p.rotation.w});
    }
    return state;
}

TEST(Body, TwoRunsOfTheSameSceneGiveIdenticalPoses) {
    const std::vector<float> first = runScene(500);
    const std::vector<float> second = runScene(500);
    // The sizes must agree first, because the comparison below reads as many bytes from the second
    // run as the first one has.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats, since it also tells -0 from 0.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The scene did move: the stack fell and the car drove off.
    EXPECT_NE(first, runScene(10));
}

}  // namespace
}  // namespace physics_test
