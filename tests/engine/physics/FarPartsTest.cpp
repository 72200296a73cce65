// Level parts far from every moving body: moved parts whose moves wait until a body
// nears them, and triggers that sleep. A fast body must still meet each where it is
// when the body gets there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

class HookCounter : public Behaviour {
public:
    int triggerEnters = 0;
    int collisionEnters = 0;
    void onTriggerEnter(Collider&) override { ++triggerEnters; }
    void onCollisionEnter(const Collision&) override { ++collisionEnters; }
};

class FarParts : public ::testing::Test {
protected:
    FarParts() { registerPhysicsTypes(registry); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.runFrame(0.02f);
    }

    // A 1 m box sliding along +X without gravity, like a car at full speed.
    SceneObject* fastBody(float speed) {
        SceneObject* car = world.createObject("Car");
        auto* body = car->addComponent<Rigidbody>();
        body->setUseGravity(false);
        car->addComponent<BoxCollider>()->setSize(Vec3{1.0f});
        body->setVelocity({speed, 0.0f, 0.0f});
        return car;
    }

    TypeRegistry registry;
    World world{registry};
    PhysicsWorld physics{world};
};

// A gate 300 m down the road rises into the lane while the car is still far
// away, then stands still: it moves no more, yet the car must hit it where it stands.
TEST_F(FarParts, AFastBodyHitsAPartThatMovedIntoItsWayWhileFar) {
    struct Case {
        const char* name;
        bool kinematicBody;
    };
    for (const Case& c : {Case{"level part", false}, Case{"kinematic body", true}}) {
        SCOPED_TRACE(c.name);
        SceneObject* gate = world.createObject("Gate");
        gate->transform().setLocalPosition({300.0f, -50.0f, 0.0f});
        gate->addComponent<BoxCollider>()->setSize({1.0f, 10.0f, 10.0f});
        if (c.kinematicBody) gate->addComponent<Rigidbody>()->setKinematic(true);
        SceneObject* car = fastBody(50.0f);
        auto* hits = car->addComponent<HookCounter>();
        for (int i = 1; i <= 100; ++i) {
            gate->transform().setLocalPosition({300.0f, -50.0f + 0.5f * float(i), 0.0f});
            frames(1);
        }
        ASSERT_LT(car->transform().worldPosition().x, 200.0f);
        frames(300);
        EXPECT_EQ(hits->collisionEnters, 1);
        EXPECT_LT(car->transform().worldPosition().x, 300.0f);
        world.destroyNow(gate);
        world.destroyNow(car);
    }
}

// A wall 600 m down the road drives towards the car on its own, faster than the
// car: they meet at 200 m, where the wall must stand in the simulation too.
TEST_F(FarParts, APartTravellingFarOnItsOwnIsMetWhereItIs) {
    SceneObject* wall = world.createObject("Wall");
    wall->transform().setLocalPosition({600.0f, 0.0f, 0.0f});
    wall->addComponent<BoxCollider>()->setSize({1.0f, 10.0f, 10.0f});
    SceneObject* car = fastBody(20.0f);
    auto* hits = car->addComponent<HookCounter>();
    for (int i = 1; i <= 600 && hits->collisionEnters == 0; ++i) {
        wall->transform().setLocalPosition({600.0f - 0.8f * float(i), 0.0f, 0.0f});
        frames(1);
    }
    EXPECT_EQ(hits->collisionEnters, 1);
    EXPECT_LT(car->transform().worldPosition().x, 210.0f);
}

// Coins far ahead have slept since the level began; a car at speed still takes
// each, standing or turning, once.
TEST_F(FarParts, ACoinFarAheadIsCollectedAtSpeed) {
    struct Case {
        const char* name;
        float speed;  // metres per second
        bool spinning;
    };
    for (const Case& c :
         {Case{"standing, 30 m/s", 30.0f, false}, Case{"standing, 60 m/s", 60.0f, false},
          Case{"spinning, 60 m/s", 60.0f, true}}) {
        SCOPED_TRACE(c.name);
        SceneObject* coin = world.createObject("Coin");
        coin->transform().setLocalPosition({250.0f, 0.0f, 0.0f});
        auto* sphere = coin->addComponent<SphereCollider>();
        sphere->setRadius(0.7f);
        sphere->setTrigger(true);
        auto* taken = coin->addComponent<HookCounter>();
        SceneObject* car = fastBody(c.speed);
        for (int i = 0; i < 600; ++i) {
            if (c.spinning) coin->transform().setLocalEulerAngles({0.0f, 2.0f * float(i), 0.0f});
            frames(1);
        }
        EXPECT_GT(car->transform().worldPosition().x, 260.0f);
        EXPECT_EQ(taken->triggerEnters, 1);
        world.destroyNow(coin);
        world.destroyNow(car);
    }
}

}  // namespace
