// One wheeled car, 300 static boxes and 50 dynamic boxes, stepped 5,000 times:
// through engine/physics (the simulation alone, and the components in a world),
// and as the same world written in plain Bullet calls. Prints steps per second of
// each, the ratio (target: engine/physics within 1.15x of plain Bullet) and heap
// allocations per step once running (target 0).

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <numbers>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

// ---- Counting every heap allocation: operator new (AllocationCounter.cpp) and Bullet's
// own allocator, which bypasses it --------------------------------------------------

namespace {
std::atomic<long long> bulletAllocations{0};

void* countedBulletAlloc(size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void bulletFree(void* block) { std::free(block); }

long long allocationCount() {
    return bench_support::allocationCount() + bulletAllocations.load(std::memory_order_relaxed);
}
}  // namespace

namespace {

constexpr int kSteps = 5000;
constexpr int kWarmUpSteps = 1000;  // allocations are counted after these
constexpr int kStaticBoxes = 300;
constexpr int kDynamicBoxes = 50;
constexpr float kTopSpeed = 10.0f;     // m/s, the car's driver lifts off above it
constexpr float kDriveTorque = 300.0f;  // N m per wheel
constexpr float kWheelRadius = 0.35f;
const std::array<engine::Vec3, 4> kMounts{engine::Vec3{-0.8f, -0.35f, 1.3f}, engine::Vec3{0.8f, -0.35f, 1.3f},
                                          engine::Vec3{-0.8f, -0.35f, -1.3f}, engine::Vec3{0.8f, -0.35f, -1.3f}};

// Track pieces 4 m long and 12 m wide in a row along +X, top face at y = 0.
engine::Vec3 trackPiece(int i) { return {4.0f * float(i), -0.5f, 0.0f}; }
const engine::Vec3 kTrackPieceSize{4.0f, 1.0f, 12.0f};
// Crates beside the car's lane.
engine::Vec3 crate(int i) { return {10.0f + 20.0f * float(i), 0.5f + 1.0f * float(i % 2), 4.0f}; }
const engine::Quat kFacingX = glm::angleAxis(std::numbers::pi_v<float> / 2, engine::Vec3{0, 1, 0});

struct Result {
    double stepsPerSecond = 0.0;
    double allocationsPerStep = 0.0;
    float carX = 0.0f;
};

Result measure(const std::function<void()>& step, const std::function<float()>& carX) {
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    const long long before = allocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (int i = kWarmUpSteps; i < kSteps; ++i) step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long allocations = allocationCount() - before;
    const int measured = kSteps - kWarmUpSteps;
    return {measured / seconds, double(allocations) / measured, carX()};
}

// ---- Through engine/physics: the simulation ----------------------------------------

Result runSimulation() {
    using namespace engine;
    PhysicsSimulation sim;
    ColliderSettings piece;
    piece.shape.size = kTrackPieceSize;
    for (int i = 0; i < kStaticBoxes; ++i) {
        piece.pose.position = trackPiece(i);
        sim.createCollider({}, piece);
    }
    ColliderSettings unitBox;
    for (int i = 0; i < kDynamicBoxes; ++i) {
        BodySettings box;
        box.pose.position = crate(i);
        sim.createCollider(sim.createBody(box), unitBox);
    }
    BodySettings carSettings;
    carSettings.pose = Pose{{2.0f, 1.2f, 0.0f}, kFacingX};
    carSettings.mass = 1000.0f;
    const BodyId car = sim.createBody(carSettings);
    ColliderSettings shell;
    shell.shape.size = {1.6f, 0.5f, 4.0f};
    sim.createCollider(car, shell);
    WheelSettings wheelSettings;
    wheelSettings.radius = kWheelRadius;
    std::vector<WheelId> wheels;
    for (const Vec3& mount : kMounts) wheels.push_back(sim.createWheel(car, wheelSettings, Pose{mount}));

    return measure(
        [&] {
            const float torque = glm::length(sim.velocity(car)) < kTopSpeed ? kDriveTorque : 0.0f;
            for (WheelId wheel : wheels) sim.wheel(wheel).motorTorque = torque;
            sim.step();
        },
        [&] { return sim.pose(car).position.x; });
}

// ---- Through engine/physics: components in a world ---------------------------------

Result runComponents() {
    using namespace engine;
    TypeRegistry registry;
    registerPhysicsTypes(registry);
    World world(registry);
    PhysicsWorld physics(world);
    for (int i = 0; i < kStaticBoxes; ++i) {
        GameObject* piece = world.createObject("Track");
        piece->transform().setLocalPosition(trackPiece(i));
        piece->addComponent<BoxCollider>()->setSize(kTrackPieceSize);
    }
    for (int i = 0; i < kDynamicBoxes; ++i) {
        GameObject* box = world.createObject("Crate");
        box->transform().setLocalPosition(crate(i));
        box->addComponent<Rigidbody>();
        box->addComponent<BoxCollider>();
    }
    GameObject* car = world.createObject("Car");
    car->transform().setLocalPosition({2.0f, 1.2f, 0.0f});
    car->transform().setLocalRotation(kFacingX);
    auto* body = car->addComponent<Rigidbody>();
    body->setMass(1000.0f);
    car->addComponent<BoxCollider>()->setSize({1.6f, 0.5f, 4.0f});
    std::vector<WheelCollider*> wheels;
    for (const Vec3& mount : kMounts) {
        GameObject* wheelObject = world.createObject("Wheel", &car->transform());
        wheelObject->transform().setLocalPosition(mount);
        wheels.push_back(wheelObject->addComponent<WheelCollider>());
        wheels.back()->setRadius(kWheelRadius);
    }

    return measure(
        [&] {
            const float torque = glm::length(body->velocity()) < kTopSpeed ? kDriveTorque : 0.0f;
            for (WheelCollider* wheel : wheels) wheel->setMotorTorque(torque);
            physics.physicsStep(engine::kPhysicsStep);
        },
        [&] { return car->transform().worldPosition().x; });
}

// ---- The same world in plain Bullet calls --------------------------------------------

Result runPlainBullet() {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity({0.0f, -9.81f, 0.0f});
    // As engine/physics does: only moving objects get new bounds each step, so the
    // ratio shows what our layer costs, not this setting.
    world.setForceUpdateAllAabbs(false);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto add = [&](btCollisionShape* shape, float mass, const btTransform& pose) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    };
    auto at = [](const engine::Vec3& p, btQuaternion q = btQuaternion::getIdentity()) {
        return btTransform(q, btVector3(p.x, p.y, p.z));
    };
    for (int i = 0; i < kStaticBoxes; ++i) {
        add(new btBoxShape({2.0f, 0.5f, 6.0f}), 0.0f, at(trackPiece(i)));
    }
    for (int i = 0; i < kDynamicBoxes; ++i) add(new btBoxShape({0.5f, 0.5f, 0.5f}), 1.0f, at(crate(i)));
    const btQuaternion facingX(btVector3(0, 1, 0), std::numbers::pi_v<float> / 2);
    btRigidBody* car = add(new btBoxShape({0.8f, 0.25f, 2.0f}), 1000.0f, at({2.0f, 1.2f, 0.0f}, facingX));
    car->setActivationState(DISABLE_DEACTIVATION);

    // A plain ray-cast suspension: spring, damper and a drive force at each wheel.
    const float travel = 0.3f, spring = 35000.0f, damper = 4500.0f, share = 250.0f;
    return measure(
        [&] {
            const btTransform& pose = car->getWorldTransform();
            const btVector3 up = pose.getBasis() * btVector3(0, 1, 0);
            const btVector3 forward = pose.getBasis() * btVector3(0, 0, 1);
            const bool slow = car->getLinearVelocity().length() < kTopSpeed;
            for (const engine::Vec3& m : kMounts) {
                const btVector3 mount = pose * btVector3(m.x, m.y, m.z);
                const btVector3 end = mount - up * (travel + kWheelRadius);
                btCollisionWorld::ClosestRayResultCallback ray(mount, end);
                world.rayTest(mount, end, ray);
                if (!ray.hasHit()) continue;
                const float compression = travel - std::clamp((ray.m_closestHitFraction * (travel + kWheelRadius)) - kWheelRadius, 0.0f, travel);
                const btVector3 arm = mount - car->getCenterOfMassPosition();
                const float speed = -car->getVelocityInLocalPoint(arm).dot(up);
                const float load = std::max(share * 9.81f + spring * (compression - 0.5f * travel) + damper * speed, 0.0f);
                btVector3 force = up * load;
                if (slow) force += forward * (kDriveTorque / kWheelRadius);
                car->applyForce(force, arm);
            }
            world.stepSimulation(0.02f, 1, 0.02f);
        },
        [&] { return car->getWorldTransform().getOrigin().x(); });
}

}  // namespace


int main() {
    btAlignedAllocSetCustom(countedBulletAlloc, bulletFree);
    // Best of three runs each: the machine is shared, and the fastest run is the
    // one least disturbed.
    auto best = [](Result (*run)()) {
        Result fastest = run();
        for (int i = 0; i < 2; ++i) {
            const Result again = run();
            if (again.stepsPerSecond > fastest.stepsPerSecond) fastest = again;
        }
        return fastest;
    };
    const Result plain = best(runPlainBullet);
    const Result simulation = best(runSimulation);
    const Result components = best(runComponents);
    std::printf("physics_step: 1 car + %d static + %d dynamic boxes, %d steps (%d counted, best of 3)\n", kStaticBoxes,
                kDynamicBoxes, kSteps, kSteps - kWarmUpSteps);
    std::printf("  plain Bullet             %9.0f steps/s  %6.2f allocations/step  (car at x = %.0f m)\n",
                plain.stepsPerSecond, plain.allocationsPerStep, double(plain.carX));
    std::printf("  engine/physics simulation %8.0f steps/s  %6.2f allocations/step  (car at x = %.0f m)\n",
                simulation.stepsPerSecond, simulation.allocationsPerStep, double(simulation.carX));
    std::printf("  engine/physics components %8.0f steps/s  %6.2f allocations/step  (car at x = %.0f m)\n",
                components.stepsPerSecond, components.allocationsPerStep, double(components.carX));
    const double ratio = plain.stepsPerSecond / simulation.stepsPerSecond;
    const double componentRatio = plain.stepsPerSecond / components.stepsPerSecond;
    std::printf("  time ratio to plain Bullet: simulation %.3fx, components %.3fx (target within 1.15x)\n", ratio,
                componentRatio);
    std::printf("  allocations per step: target 0, simulation %s, components %s\n",
                simulation.allocationsPerStep == 0.0 ? "met" : "MISSED",
                components.allocationsPerStep == 0.0 ? "met" : "MISSED");
    return 0;
}
