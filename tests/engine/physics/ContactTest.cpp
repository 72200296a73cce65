// Contacts: trigger enter and exit, collision enter, stay and exit, contact points.

#include <gtest/gtest.h>

#include <vector>

#include "SimulationScene.h"
#include "engine/physics/PhysicsSimulation.h"

namespace physics_test {
namespace {

// The step is stored with the kind so that tests can check when an event came and that there were
// no gaps, not just the order.
struct Seen {
    ContactKind kind;
    int step;
};

// Events of the pair (a, b) in either order, with the step they came in.
std::vector<Seen> eventsOf(const PhysicsSimulation& world, ColliderId a, ColliderId b, int step,
                           std::vector<Seen>& into) {
    // These are the events of the latest step, so callers collect them after each step() and let
    // the list grow. Both orders are accepted because a test can't assume which collider is
    // reported as a.
    for (const ContactEvent& e : world.contactEvents()) {
        if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) into.push_back({e.kind, step});
    }
    return into;
}

// Without gravity the box keeps its height and moves 0.1 m a step. The collider pointer is written
// without a check, so it must not be null.
BodyId addSlider(PhysicsSimulation& world, float x, ColliderId* collider) {
    BodySettings settings;
    settings.useGravity = false;
    settings.pose.position = {x, 0.0f, 0.0f};
    const BodyId body = world.createBody(settings);
    *collider = world.createCollider(body, boxShape(Vec3{0.5f}));
    world.setVelocity(body, {5.0f, 0.0f, 0.0f});
    return body;
}

TEST(Contacts, BodyPassingThroughATriggerEntersOnceAndExitsOnce) {
    PhysicsSimulation world;
    // The empty body id makes this a collider of the level, attached to no body. The last argument
    // of boxShape makes it a trigger.
    const ColliderId trigger = world.createCollider({}, boxShape(Vec3{1.0f}, {}, true));
    ColliderId slider;
    addSlider(world, -4.0f, &slider);
    std::vector<Seen> seen;
    for (int step = 0; step < 100; ++step) {
        world.step();
        eventsOf(world, trigger, slider, step, seen);
    }
    // Exactly two events over the whole pass: the steps spent inside the trigger report nothing,
    // unlike a collision with its stays. The 3.25 m below is 4 - 0.5 - 0.25, and the 1.5 m is the
    // two widths, 1 + 0.5.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, ContactKind::TriggerEnter);
    EXPECT_EQ(seen[1].kind, ContactKind::TriggerExit);
    // At 0.1 m a step the leading face covers the 3.25 m to the trigger in about 32 steps.
    EXPECT_NEAR(seen[0].step, 32, 2);
    EXPECT_NEAR(seen[1].step - seen[0].step, 15, 2);  // 1.5 m of overlap at 0.1 m a step
}

TEST(Contacts, TriggerOnAMovingBodyMeetsTheLevelsTriggersAndSolids) {
    PhysicsSimulation world;
    const ColliderId coin =
        world.createCollider({}, boxShape(Vec3{0.5f}, {0.0f, 0.0f, 0.0f}, true));
    const ColliderId wall =
        world.createCollider({}, boxShape({0.2f, 3.0f, 3.0f}, {3.0f, 0.0f, 0.0f}));
    ColliderId solid;
    const BodyId body = addSlider(world, -3.0f, &solid);
    // The probe is 0.05 m larger than the solid box on each side. When the solid is stopped by the
    // wall's face at x = 2.9, its centre is at 2.65 and the probe reaches 2.95, so it still
    // overlaps the wall.
    ColliderSettings probe = boxShape(Vec3{0.6f}, {}, true);
    const ColliderId bodyTrigger = world.createCollider(body, probe);
    std::vector<Seen> withCoin, withWall, withOwnSolid;
    for (int step = 0; step < 100; ++step) {
        world.step();
        eventsOf(world, bodyTrigger, coin, step, withCoin);
        eventsOf(world, bodyTrigger, wall, step, withWall);
        eventsOf(world, bodyTrigger, solid, step, withOwnSolid);
    }
    ASSERT_GE(withCoin.size(), 1u);
    EXPECT_EQ(withCoin[0].kind, ContactKind::TriggerEnter);
    ASSERT_GE(withWall.size(), 1u);
    EXPECT_EQ(withWall[0].kind, ContactKind::TriggerEnter);
    // The probe surrounds its own body's solid box the whole time, and colliders of one body must
    // not report each other.
    EXPECT_TRUE(withOwnSolid.empty());
}

TEST(Contacts, DisablingATriggerStopsEverythingFromIt) {
    PhysicsSimulation world;
    const ColliderId trigger = world.createCollider({}, boxShape(Vec3{1.0f}, {}, true));
    ColliderId slider;
    addSlider(world, -4.0f, &slider);
    std::vector<Seen> seen;
    for (int step = 0; step < 100; ++step) {
        world.step();
        const size_t before = seen.size();
        eventsOf(world, trigger, slider, step, seen);
        // The size check makes sure that back() exists and belongs to this step; without it, an
        // older enter would be taken for a new one.
        if (seen.size() > before && seen.back().kind == ContactKind::TriggerEnter) {
            world.setColliderEnabled(trigger, false);
        }
    }
    // The slider is still inside when the trigger is disabled, yet no exit may follow in the steps
    // that remain.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, ContactKind::TriggerEnter);
    // The ray passes through the place of the disabled trigger. The slider is near x = 6 by then,
    // so there is nothing else for it to hit.
    EXPECT_FALSE(world.raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}).has_value());
}

TEST(Contacts, CollisionEntersOnceStaysEachStepAndExitsOnce) {
    PhysicsSimulation world;
    const ColliderId ground = addGround(world);
    ColliderId boxId;
    const BodyId box = addBox(world, {0.0f, 1.0f, 0.0f}, Vec3{1.0f}, 1.0f, &boxId);
    std::vector<Seen> seen;
    for (int step = 0; step < 100; ++step) {
        world.step();
        eventsOf(world, ground, boxId, step, seen);
    }
    // The box is lifted clear with no gravity and no speed, so it can't come back down. The ten
    // steps that follow would show a second exit or a new enter.
    world.setPose(box, Pose{{0.0f, 5.0f, 0.0f}, {}});
    world.setUseGravity(box, false);
    world.setVelocity(box, Vec3{0.0f});
    for (int step = 100; step < 110; ++step) {
        world.step();
        eventsOf(world, ground, boxId, step, seen);
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().kind, ContactKind::CollisionEnter);
    EXPECT_EQ(seen.back().kind, ContactKind::CollisionExit);
    const int entered = seen.front().step;
    for (size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, ContactKind::CollisionStay);
        // One event for each step without gaps: if the enter came in step 16, the entry at index 5
        // must come from step 21.
        EXPECT_EQ(seen[i].step, entered + int(i));
    }
    // The exit arrives in the first step after the lift, and the last stay in the step just before
    // it.
    EXPECT_EQ(seen.back().step, 100);
    EXPECT_EQ(seen[seen.size() - 2].step, 99);
}

// A crate that comes to rest falls asleep: its contact with the ground lasts with
// nothing to report, and its stays go on once it is woken.
TEST(Contacts, ABodyAsleepOnTheGroundStaysInTouchWithoutStaysUntilWoken) {
    for (const bool nudgedFirst : {true, false}) {
        SCOPED_TRACE(nudgedFirst ? "nudged out of sleep, then lifted off"
                                 : "lifted off while asleep");
        PhysicsSimulation world;
        const ColliderId ground = addGround(world);
        ColliderId boxId;
        const BodyId box = addBox(world, {0.0f, 0.6f, 0.0f}, Vec3{1.0f}, 1.0f, &boxId);
        std::vector<Seen> seen;
        int step = 0;
        // isSimulated() turning false is the sign that the crate sleeps. The limit of 400 steps,
        // or 8 seconds, keeps the test from hanging if that doesn't happen.
        for (; step < 400 && world.isSimulated(box); ++step) {
            world.step();
            eventsOf(world, ground, boxId, step, seen);
        }
        ASSERT_FALSE(world.isSimulated(box)) << "the crate never fell asleep";
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().kind, ContactKind::CollisionEnter);
        // Taken after the step in which the crate fell asleep, so that step's own events don't
        // count against the 50 silent ones.
        const size_t beforeSleep = seen.size();
        for (const int asleepUntil = step + 50; step < asleepUntil; ++step) {
            world.step();
            eventsOf(world, ground, boxId, step, seen);
        }
        EXPECT_EQ(seen.size(), beforeSleep) << "a sleeping pair reported something";

        if (nudgedFirst) {
            // The push is sideways and tiny, enough to wake the crate but not to part it from the
            // ground. One step must then bring exactly one stay, not a new enter.
            world.addForce(box, {0.0f, 0.0f, 0.01f}, ForceMode::VelocityChange);
            world.step();
            eventsOf(world, ground, boxId, step++, seen);
            ASSERT_EQ(seen.size(), beforeSleep + 1);
            EXPECT_EQ(seen.back().kind, ContactKind::CollisionStay);
        }

        const size_t beforeLift = seen.size();
        // In the second case the crate is still asleep here. The pair has been silent for 50
        // steps, but the contact is still held, so lifting the crate has to report its exit.
        world.setPose(box, Pose{{0.0f, 5.0f, 0.0f}, {}});
        world.setUseGravity(box, false);
        world.step();
        eventsOf(world, ground, boxId, step++, seen);
        ASSERT_EQ(seen.size(), beforeLift + 1);
        EXPECT_EQ(seen.back().kind, ContactKind::CollisionExit);
    }
}

// Woken in the middle of a step by level geometry that starts to move under it, a
// sleeping crate keeps its contact: stays, with no exit and no second enter. A
// trigger it sits in while asleep and that then goes away leaves no trace either.
TEST(Contacts, ACrateWokenByAPlatformThatStartsToRiseKeepsItsContact) {
    PhysicsSimulation world;
    const ColliderId platform =
        world.createCollider({}, boxShape({4.0f, 0.5f, 4.0f}, {0.0f, -0.25f, 0.0f}));
    const ColliderId zone =
        world.createCollider({}, boxShape(Vec3{3.0f}, {0.0f, 0.5f, 0.0f}, true));
    ColliderId crateId;
    const BodyId crate = addBox(world, {0.0f, 0.5f, 0.0f}, Vec3{1.0f}, 1.0f, &crateId);
    std::vector<Seen> seen, inZone;
    int step = 0;
    for (; step < 400 && world.isSimulated(crate); ++step) {
        world.step();
        eventsOf(world, platform, crateId, step, seen);
        eventsOf(world, zone, crateId, step, inZone);
    }
    ASSERT_FALSE(world.isSimulated(crate)) << "the crate never fell asleep";
    // The zone spans y from -1 to 2 and holds the whole crate from the start. Its one event is the
    // enter; falling asleep inside must not look like leaving.
    ASSERT_EQ(inZone.size(), 1u);
    EXPECT_EQ(inZone[0].kind, ContactKind::TriggerEnter);
    // Destroyed while the crate sleeps, so the waking below has to cope with a remembered contact
    // whose collider no longer exists.
    world.destroyCollider(zone);
    const size_t beforeRising = seen.size();
    for (int rise = 1; rise <= 50; ++rise, ++step) {
        // The pose replaces the platform's earlier position, so -0.25 is repeated here. The top is
        // then at 0.02 * rise, which is 1 m after 50 steps and puts the crate's centre at 1.5.
        world.setColliderPose(platform, Pose{{0.0f, -0.25f + 0.02f * float(rise), 0.0f}, {}});
        world.step();
        eventsOf(world, platform, crateId, step, seen);
    }
    ASSERT_GT(seen.size(), beforeRising);
    // Checks just the events that came after the crate fell asleep. An exit or a second enter
    // among them would mean that the contact was lost on waking.
    for (size_t i = beforeRising; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, ContactKind::CollisionStay)
            << "event " << i << " at step " << seen[i].step;
    }
    EXPECT_NEAR(world.pose(crate).position.y, 1.5f, 0.05f);
}

TEST(Contacts, PointsLieOnTheTouchingFacesWithNormalsBetweenThem) {
    PhysicsSimulation world;
    const ColliderId ground = addGround(world);
    addBox(world, {2.0f, 0.8f, 1.0f});
    bool enterSeen = false;
    for (int step = 0; step < 60; ++step) {
        world.step();
        for (const ContactEvent& e : world.contactEvents()) {
            if (e.kind == ContactKind::CollisionEnter) {
                enterSeen = true;
                // Falling box against the resting ground: b's velocity relative to a's.
                const float falling = e.a == ground ? e.relativeVelocity.y : -e.relativeVelocity.y;
                EXPECT_LT(falling, -1.0f);
            }
            if (e.kind != ContactKind::CollisionStay) continue;
            // The loop below would pass without checking anything if a stay came with no points,
            // so that is ruled out first.
            ASSERT_GT(e.pointCount, 0);
            for (int i = 0; i < e.pointCount; ++i) {
                const ContactPoint& p = e.points[size_t(i)];
                EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
                // Points must lie under the box, whose centre is at x = 2 and z = 1: half its
                // width, 0.5, and 0.01 of tolerance.
                EXPECT_NEAR(p.point.x, 2.0f, 0.51f);
                EXPECT_NEAR(p.point.z, 1.0f, 0.51f);
                // From b towards a: towards the ground when the ground is a.
                const float expectedY = e.a == ground ? -1.0f : 1.0f;
                EXPECT_NEAR(p.normal.y, expectedY, 1e-3f);
            }
        }
    }
    EXPECT_TRUE(enterSeen);
}

}  // namespace
}  // namespace physics_test
