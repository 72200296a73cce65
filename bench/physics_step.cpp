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
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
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
constexpr float kTopSpeed = 10.0f;      // m/s, the car's driver lifts off above it
constexpr float kDriveTorque = 300.0f;  // N m per wheel
constexpr float kWheelRadius = 0.35f;
const std::array<engine::Vec3, 4> kMounts{
    engine::Vec3{-0.8f, -0.35f, 1.3f}, engine::Vec3{0.8f, -0.35f, 1.3f},
    engine::Vec3{-0.8f, -0.35f, -1.3f}, engine::Vec3{0.8f, -0.35f, -1.3f}};

// Track pieces 4 m long and 12 m wide in a row along +X, top face at y = 0.
engine::Vec3 trackPiece(int i) { return {4.0f * float(i), -0.5f, 0.0f}; }
const engine::Vec3 kTrackPieceSize{4.0f, 1.0f, 12.0f};
// Crates beside the car's lane.
engine::Vec3 crate(int i) { return {10.0f + 20.0f * float(i), 0.5f + 1.0f * float(i % 2), 4.0f}; }
const engine::Quat kFacingX = glm::angleAxis(std::numbers::pi_v<float> / 2, engine::Vec3{0, 1, 0});

// One of the three worlds, built and ready to step.
struct Run {
    const char* name = "";
    std::function<void()> step;
    std::function<float()> carX;
    // Filled in by the measurement.
    double seconds = 0.0;
    long long allocations = 0;
    int steps = 0;
};

// ---- Through engine/physics: the simulation ----------------------------------------

Run runSimulation() {
    using namespace engine;
    auto owned = std::make_shared<PhysicsSimulation>();
    PhysicsSimulation& sim = *owned;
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
    for (const Vec3& mount : kMounts)
        wheels.push_back(sim.createWheel(car, wheelSettings, Pose{mount}));

    Run run;
    run.name = "engine/physics simulation";
    run.step = [owned, car, wheels] {
        const float torque = glm::length(owned->velocity(car)) < kTopSpeed ? kDriveTorque : 0.0f;
        for (WheelId wheel : wheels) owned->wheel(wheel).motorTorque = torque;
        owned->step();
    };
    run.carX = [owned, car] { return owned->pose(car).position.x; };
    return run;
}

// ---- Through engine/physics: components in a world ---------------------------------

Run runComponents() {
    using namespace engine;
    // Declared in this order so that they are torn down in the reverse one.
    struct Scene {
        TypeRegistry registry;
        std::unique_ptr<World> world;
        std::unique_ptr<PhysicsWorld> physics;
    };
    auto scene = std::make_shared<Scene>();
    registerPhysicsTypes(scene->registry);
    scene->world = std::make_unique<World>(scene->registry);
    scene->physics = std::make_unique<PhysicsWorld>(*scene->world);
    World& world = *scene->world;
    for (int i = 0; i < kStaticBoxes; ++i) {
        SceneObject* piece = world.createObject("Track");
        piece->transform().setLocalPosition(trackPiece(i));
        piece->addComponent<BoxCollider>()->setSize(kTrackPieceSize);
    }
    for (int i = 0; i < kDynamicBoxes; ++i) {
        SceneObject* box = world.createObject("Crate");
        box->transform().setLocalPosition(crate(i));
        box->addComponent<Rigidbody>();
        box->addComponent<BoxCollider>();
    }
    SceneObject* car = world.createObject("Car");
    car->transform().setLocalPosition({2.0f, 1.2f, 0.0f});
    car->transform().setLocalRotation(kFacingX);
    auto* body = car->addComponent<Rigidbody>();
    body->setMass(1000.0f);
    car->addComponent<BoxCollider>()->setSize({1.6f, 0.5f, 4.0f});
    std::vector<WheelCollider*> wheels;
    for (const Vec3& mount : kMounts) {
        SceneObject* wheelObject = world.createObject("Wheel", &car->transform());
        wheelObject->transform().setLocalPosition(mount);
        wheels.push_back(wheelObject->addComponent<WheelCollider>());
        wheels.back()->setRadius(kWheelRadius);
    }

    Run run;
    run.name = "engine/physics components";
    run.step = [scene, body, wheels] {
        const float torque = glm::length(body->velocity()) < kTopSpeed ? kDriveTorque : 0.0f;
        for (WheelCollider* wheel : wheels) wheel->setMotorTorque(torque);
        scene->physics->physicsStep(engine::kPhysicsStep);
    };
    run.carX = [car] { return car->transform().worldPosition().x; };
    return run;
}

// ---- The same world in plain Bullet calls --------------------------------------------

Run runPlainBullet() {
    // Declared in this order so that they are torn down in the reverse one.
    struct Scene {
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher{&configuration};
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        ~Scene() {
            for (auto& body : bodies) world.removeRigidBody(body.get());
        }
    };
    auto scene = std::make_shared<Scene>();
    btDiscreteDynamicsWorld& world = scene->world;
    world.setGravity({0.0f, -9.81f, 0.0f});
    // As engine/physics does: only moving objects get new bounds each step, so the
    // ratio shows what our layer costs, not this setting.
    world.setForceUpdateAllAabbs(false);
    auto& shapes = scene->shapes;
    auto& bodies = scene->bodies;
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
    for (int i = 0; i < kDynamicBoxes; ++i)
        add(new btBoxShape({0.5f, 0.5f, 0.5f}), 1.0f, at(crate(i)));
    const btQuaternion facingX(btVector3(0, 1, 0), std::numbers::pi_v<float> / 2);
    btRigidBody* car =
        add(new btBoxShape({0.8f, 0.25f, 2.0f}), 1000.0f, at({2.0f, 1.2f, 0.0f}, facingX));
    car->setActivationState(DISABLE_DEACTIVATION);

    // A plain ray-cast suspension: spring, damper and a drive force at each wheel.
    Run run;
    run.name = "plain Bullet";
    run.step = [scene, car] {
        const float travel = 0.3f, spring = 35000.0f, damper = 4500.0f, share = 250.0f;
        const btTransform& pose = car->getWorldTransform();
        const btVector3 up = pose.getBasis() * btVector3(0, 1, 0);
        const btVector3 forward = pose.getBasis() * btVector3(0, 0, 1);
        const bool slow = car->getLinearVelocity().length() < kTopSpeed;
        for (const engine::Vec3& m : kMounts) {
            const btVector3 mount = pose * btVector3(m.x, m.y, m.z);
            const btVector3 end = mount - up * (travel + kWheelRadius);
            btCollisionWorld::ClosestRayResultCallback ray(mount, end);
            scene->world.rayTest(mount, end, ray);
            if (!ray.hasHit()) continue;
            const float compression =
                travel -
                std::clamp((ray.m_closestHitFraction * (travel + kWheelRadius)) - kWheelRadius,
                           0.0f, travel);
            const btVector3 arm = mount - car->getCenterOfMassPosition();
            const float speed = -car->getVelocityInLocalPoint(arm).dot(up);
            const float load = std::max(
                share * 9.81f + spring * (compression - 0.5f * travel) + damper * speed, 0.0f);
            btVector3 force = up * load;
            if (slow) force += forward * (kDriveTorque / kWheelRadius);
            car->applyForce(force, arm);
        }
        scene->world.stepSimulation(0.02f, 1, 0.02f);
    };
    run.carX = [car] { return car->getWorldTransform().getOrigin().x(); };
    return run;
}

// Steps the runs in turns of a few hundred steps each, so that all of them see the
// same machine: on a shared host the speed of a core changes from second to second,
// and runs measured one after the other would compare different machines.
void measure(std::vector<Run>& runs) {
    constexpr int kTurn = 200;
    for (Run& run : runs) {
        for (int i = 0; i < kWarmUpSteps; ++i) run.step();
    }
    for (int done = kWarmUpSteps; done < kSteps; done += kTurn) {
        for (Run& run : runs) {
            const long long before = allocationCount();
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kTurn; ++i) run.step();
            run.seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.allocations += allocationCount() - before;
            run.steps += kTurn;
        }
    }
}

}  // namespace

// One pass: the worlds built afresh and stepped in turns.
std::vector<Run> measuredPass(const std::string& only) {
    std::vector<Run> runs;
    if (only.empty() || only == "plain") runs.push_back(runPlainBullet());
    if (only.empty() || only == "simulation") runs.push_back(runSimulation());
    if (only.empty() || only == "components") runs.push_back(runComponents());
    measure(runs);
    return runs;
}

// With an argument ("plain", "simulation" or "components") only that world is
// stepped, for profiling one path at a time.
int main(int argc, char** argv) {
    btAlignedAllocSetCustom(countedBulletAlloc, bulletFree);
    const std::string only = argc > 1 ? argv[1] : "";
    if (!only.empty() && only != "plain" && only != "simulation" && only != "components") {
        std::fprintf(stderr, "usage: physics_step [plain|simulation|components]\n");
        return 2;
    }
    // Three passes; the one with the middle ratio is reported, so that one pass
    // disturbed by the host neither flatters nor spoils the figures.
    constexpr int kPasses = 3;
    std::vector<std::vector<Run>> passes;
    for (int i = 0; i < kPasses; ++i) passes.push_back(measuredPass(only));
    auto ratio = [](const std::vector<Run>& runs) {
        return runs.size() == 3 ? runs[1].seconds / runs[0].seconds : 0.0;
    };
    std::sort(passes.begin(), passes.end(),
              [&](const auto& a, const auto& b) { return ratio(a) < ratio(b); });
    const std::vector<Run>& runs = passes[kPasses / 2];

    std::printf(
        "physics_step: 1 car + %d static + %d dynamic boxes, %d steps (%d counted, in turns; "
        "middle of %d passes)\n",
        kStaticBoxes, kDynamicBoxes, kSteps, kSteps - kWarmUpSteps, kPasses);
    for (const Run& run : runs) {
        std::printf("  %-26s %9.0f steps/s  %6.2f allocations/step  (car at x = %.0f m)\n",
                    run.name, run.steps / run.seconds, double(run.allocations) / run.steps,
                    double(run.carX()));
    }
    if (runs.size() == 3) {
        const double simulation = runs[1].seconds / runs[0].seconds;
        const double components = runs[2].seconds / runs[0].seconds;
        std::printf(
            "  time ratio to plain Bullet: simulation %.3fx, components %.3fx (target within "
            "1.15x: "
            "simulation %s, components %s)\n",
            simulation, components, simulation <= 1.15 ? "met" : "MISSED",
            components <= 1.15 ? "met" : "MISSED");
        std::printf("  ratios of the passes: simulation");
        for (const auto& pass : passes) std::printf(" %.3f", ratio(pass));
        std::printf("\n  allocations per step: target 0, simulation %s, components %s\n",
                    runs[1].allocations == 0 ? "met" : "MISSED",
                    runs[2].allocations == 0 ? "met" : "MISSED");
    }
    return 0;
}
