// The car's crash and ground behaviours in steady play: a live player car resting on
// a floor with its collision handler (a ray down every frame), flip check, impact sound,
// checkpoint memory, ground check and wheel copies, run for 20,000 frames (the best of five runs).
// Prints the cost per frame of those behaviours (the same world without them is the baseline) and
// heap allocations per frame once running (target 0).

#include <chrono>
#include <cstdio>

#include "AllocationCounter.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/CarCheckPoint.h"
#include "vehicle/CarCrashScript.h"
#include "vehicle/CarHitSound.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/CollisionHandler.h"
#include "vehicle/CrashTypes.h"
#include "vehicle/IsWheelsOnGround.h"
#include "vehicle/VehicleTypes.h"
#include "vehicle/WheelScript.h"
#include "vehicle/dotTest.h"

namespace {

constexpr int kFrames = 20000;
// Ten seconds of game time at 1/30 s a frame, in which the car drops onto its wheels and first-use
// allocations happen outside the count.
constexpr int kWarmUp = 300;

// Both figures are averages over the kFrames measured frames of a single run.
struct Result {
    double microsecondsPerFrame;
    double allocationsPerFrame;
};

// Builds a fresh world each time, so no run inherits another's state. Whatever stands outside the
// `withCrashBehaviours` block is in both cases and cancels out when main() subtracts the baseline.
Result run(bool withCrashBehaviours) {
    engine::TypeRegistry registry;
    engine::registerPhysicsTypes(registry);
    registerVehicleTypes(registry);
    registerCrashTypes(registry);
    engine::World world(registry);
    engine::PhysicsWorld physics(world);

    engine::SceneObject* floor = world.createObject("Floor");
    // The box is 1 high and centred at -0.5, which puts the floor's top at height 0.
    floor->transform().setWorldPosition({0.0f, -0.5f, 0.0f});
    floor->addComponent<engine::BoxCollider>()->setSize({80.0f, 1.0f, 10.0f});
    world.createObject("SpawnPoint")->setTag("SpawnPoint");

    engine::SceneObject* car = world.createObject("Car");
    car->transform().setWorldPositionAndRotation({0.0f, 1.0f, 0.0f},
                                                 engine::quatFromEuler({0.0f, 90.0f, 0.0f}));
    car->addComponent<engine::Rigidbody>()->setMass(1000.0f);
    car->addComponent<engine::BoxCollider>()->setSize({1.6f, 0.6f, 4.0f});
    // Present in the baseline too, so its own cost is not charged to the crash behaviours.
    car->addComponent<CarUserControl>();
    // The same four wheels are kept in two lists, because the ground check takes the colliders and
    // the wheel copies take the objects.
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    std::vector<engine::Ref<engine::SceneObject>> wheelObjects;
    // The sideways 0.8 is half the body's width of 1.6. The order matters: the first two mounts,
    // at +1.3, are the front pair, and the indices 0 to 3 used for the wheel copies rely on it.
    const engine::Vec3 mounts[4] = {
        {-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, -1.3f}, {0.8f, -0.3f, -1.3f}};
    for (const engine::Vec3& mount : mounts) {
        engine::SceneObject* wheel = world.createObject("Wheel", &car->transform());
        wheel->transform().setLocalPosition(mount);
        auto* collider = wheel->addComponent<engine::WheelCollider>();
        collider->setRadius(0.35f);
        collider->setSuspensionDistance(0.3f);
        wheels.emplace_back(collider);
        wheelObjects.emplace_back(wheel);
    }
    // The two child objects made here exist only in this case, so their cost counts as part of the
    // behaviours'.
    if (withCrashBehaviours) {
        car->addComponent<CollisionHandler>();
        car->addComponent<CarCrashScript>();
        car->addComponent<CarHitSound>();
        car->addComponent<CarCheckPoint>();
        car->addComponent<dotTest>();
        auto* copies = car->addComponent<WheelScript>();
        copies->MainWheels = wheelObjects;
        copies->WheelsFront = {wheelObjects[0], wheelObjects[1]};
        copies->WheelsRear = {wheelObjects[2], wheelObjects[3]};
        engine::SceneObject* groundCheck = world.createObject("GroundCheck", &car->transform());
        auto* ground = groundCheck->addComponent<IsWheelsOnGround>();
        ground->colliders = wheels;
        ground->Skidmarks = world.createObject("SkidMarks", &car->transform());
    }

    for (int frame = 0; frame < kWarmUp; ++frame) world.runFrame(1.0f / 30.0f);
    // Read after the warm-up and before the clock starts, so the count covers the measured frames
    // and not the building of the world.
    const long allocationsBefore = bench_support::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) world.runFrame(1.0f / 30.0f);
    const auto elapsed =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start);
    // Taken before the world is destroyed; only allocations are counted, frees are not subtracted.
    const long allocations = bench_support::allocationCount() - allocationsBefore;
    return {elapsed.count() / kFrames, static_cast<double>(allocations) / kFrames};
}

// The quicker of several runs, alternating with and without, so that machine noise
// does not land on one side.
Result best(bool withCrashBehaviours, Result sofar) {
    const Result now = run(withCrashBehaviours);
    // The result is kept whole, so the allocations reported come from the same run as the quickest
    // time. A tie keeps the earlier run.
    return now.microsecondsPerFrame < sofar.microsecondsPerFrame ? now : sofar;
}

}  // namespace

int main() {
    constexpr int kRuns = 5;
    // A start of 1e9 us, or 1000 seconds a frame, is slower than a real run, so the first run
    // replaces it.
    Result baseline{1e9, 0.0};
    Result crash{1e9, 0.0};
    for (int i = 0; i < kRuns; ++i) {
        baseline = best(false, baseline);
        crash = best(true, crash);
    }
    std::printf("car alone: %.2f us per frame, %.3f allocations per frame\n",
                baseline.microsecondsPerFrame, baseline.allocationsPerFrame);
    std::printf("with crash and ground behaviours: %.2f us per frame, %.3f allocations per frame\n",
                crash.microsecondsPerFrame, crash.allocationsPerFrame);
    std::printf(
        "crash and ground behaviours cost %.2f us per frame (target: under 20 us), "
        "%.3f allocations per frame (target 0)\n",
        crash.microsecondsPerFrame - baseline.microsecondsPerFrame,
        crash.allocationsPerFrame - baseline.allocationsPerFrame);
    // The exit status tells a script whether the targets were met. A baseline of 30 us against 45
    // us with the behaviours costs 15 us and passes; 50 us would cost exactly 20 and fail.
    // Allocations that both cases make cancel out, so only extra ones fail the check.
    const bool met = crash.allocationsPerFrame - baseline.allocationsPerFrame <= 0.0 &&
                     crash.microsecondsPerFrame - baseline.microsecondsPerFrame < 20.0;
    return met ? 0 : 1;
}
