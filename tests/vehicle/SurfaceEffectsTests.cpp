// The car's dust, landing puff and sparks are thrown in their conditions only: sparks
// while the body slides along metal, not along the ground; a puff on coming down
// after time in the air, not after a hop. The level runs (tests/app) check the dust.

#include <gtest/gtest.h>

#include "VehicleWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/CarSurfaceEffects.h"

namespace {

class SurfaceEffects : public vehicle_testing::VehicleWorld {
protected:
    CarSurfaceEffects* effectsOn(const vehicle_testing::TestCar& car) {
        auto* effects = car.object->addComponent<CarSurfaceEffects>();
        for (engine::WheelCollider* wheel : car.wheels) effects->wheels.emplace_back(wheel);
        return effects;
    }
};

TEST_F(SurfaceEffects, SparksFlyWhereTheBodySlidesAlongMetalOnly) {
    struct Case {
        const char* tag;
        bool sparks;
    };
    for (const Case c : {Case{"metal", true}, Case{"Ground", false}}) {
        SCOPED_TRACE(c.tag);
        engine::SceneObject* slab = solid("Slab", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 8.0f});
        slab->setTag(c.tag);
        // A bare body lying on the slab and sliding: the body itself scrapes along.
        engine::SceneObject* sled = world.createObject("Sled");
        sled->transform().setLocalPosition({-10.0f, 0.26f, 0.0f});
        sled->addComponent<engine::BoxCollider>()->setSize({1.6f, 0.5f, 4.0f});
        auto* body = sled->addComponent<engine::Rigidbody>();
        body->setMass(1200.0f);
        auto* effects = sled->addComponent<CarSurfaceEffects>();
        frames(1);
        body->setVelocity({8.0f, 0.0f, 0.0f});
        frames(30);
        EXPECT_EQ(effects->sparksThrown > 0, c.sparks);
        EXPECT_EQ(effects->landings, 0) << "no wheels, no landing";
        world.destroy(slab);
        world.destroy(sled);
        frames(1);
    }
}

TEST_F(SurfaceEffects, APuffMarksALandingAfterTimeInTheAirNotAHop) {
    struct Case {
        const char* what;
        float dropFrom;  // metres above resting height
        int landings;
    };
    for (const Case c : {Case{"a fall of two metres", 2.0f, 1}, Case{"a hop", 0.05f, 0}}) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* floor = ground();
        const vehicle_testing::TestCar car = this->car({0.0f, 1.2f + c.dropFrom, 0.0f});
        CarSurfaceEffects* effects = effectsOn(car);
        frames(60);
        EXPECT_EQ(effects->landings, c.landings);
        EXPECT_EQ(effects->dustThrown, 0) << "dust is the desert's sand";
        world.destroy(car.object);
        world.destroy(floor);
        frames(1);
    }
}

}  // namespace
