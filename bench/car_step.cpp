// The player's car on the driving test track with the throttle held down: the
// game's real car template, scene, physics, effects and sound, stepped through
// 10,000 physics steps (one a frame) after two laps of warm-up. The car drives laps:
// past the last jump it is put back at the start, outside the measured frames.
// Prints microseconds per step and heap allocations per step (target 0) with the
// number of steps that allocated. The effects of events (a skid trail after a
// landing, sparks at a hard contact, a coin's sparkle) are reused copies from the
// pool; a step that still allocates can be found with the debugger line in
// AllocationCounter.h.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AllocationCounter.h"
#include "core/GameCoreTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/WorldAudio.h"
#include "engine/core/CallList.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneManager.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/VehicleTypes.h"

namespace {

constexpr int kSteps = 10000;
// The car spawns, lands and drives two laps: every effect template is used and the
// pool holds as many copies as a lap keeps in use at once.
constexpr int kWarmUpLaps = 2;
constexpr float kLapEnd = 170.0f;  // metres along the track: past the pit, before the finish
const engine::Vec3 kLapStart{4.0f, 1.2f, 0.0f};

}  // namespace

int main(int argc, char** argv) {
    const std::string car = argc > 1 ? argv[1] : "0";
    const std::string assets = SIDESTUNT_SOURCE_DIR "/assets";

    engine::TypeRegistry registry;
    engine::registerCallListType(registry);
    engine::registerAudioTypes(registry);
    engine::registerRenderTypes(registry);
    engine::registerPhysicsTypes(registry);
    engine::registerAnimTypes(registry);
    registerGameCoreTypes(registry);
    registerVehicleTypes(registry);

    engine::AudioSettings sound;
    sound.mode = engine::AudioMode::Loopback;
    sound.clipFolder = assets + "/audio";
    engine::AudioSystem audio(sound);
    engine::World world(registry);
    engine::WorldAudio worldAudio(world, audio);
    engine::Input input(world);
    world.services().input = &input;
    world.addSystem(input);
    engine::Animation animation(world, assets);
    world.services().animation = &animation;
    world.addSystem(animation);
    engine::PhysicsWorld physics(world);
    engine::SceneManager scenes(world, assets);
    world.services().scenes = &scenes;
    world.addSystem(scenes);

    // Which car: the level controller spawns the stored car, so pick it by placing
    // only that template in its list.
    const int carIndex = std::atoi(car.c_str());
    const char* templates[] = {"Car1", "Car2", "Car3"};
    if (carIndex < 0 || carIndex > 2) {
        std::fprintf(stderr, "car index 0, 1 or 2\n");
        return 2;
    }
    if (!scenes.loadNow("dev_track")) return 1;
    engine::SceneObject* existing = world.findWithTag("Player");
    if (existing != nullptr && carIndex != 0) {
        world.destroy(existing);
        world.runFrame(engine::Time::kFixedDelta);
        existing = engine::spawn(world, scenes.templates().get(templates[carIndex]), kLapStart);
    }
    engine::SceneObject* player = existing;
    if (player == nullptr) {
        std::fprintf(stderr, "no car on the track\n");
        return 1;
    }
    auto* body = player->component<engine::Rigidbody>();
    engine::InputEvent throttle;
    throttle.type = engine::InputEvent::Type::Axis;
    throttle.axis = "Vertical";
    throttle.value = 1.0f;
    input.push(throttle);

    auto lapIfDone = [&] {
        if (player->transform().worldPosition().x < kLapEnd) return false;
        player->transform().setWorldPosition(kLapStart);
        body->setVelocity({0.0f, 0.0f, 0.0f});
        body->setAngularVelocity({0.0f, 0.0f, 0.0f});
        return true;
    };
    for (int warmUpLaps = 0; warmUpLaps < kWarmUpLaps;) {
        if (lapIfDone()) ++warmUpLaps;
        world.runFrame(engine::Time::kFixedDelta);
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration stepping{};
    long allocations = 0;
    int allocatingSteps = 0;
    int laps = 0;
    bench_support::watchAllocations(true);
    for (int i = 0; i < kSteps; ++i) {
        if (lapIfDone()) ++laps;
        const long before = bench_support::allocationCount();
        const auto start = Clock::now();
        world.runFrame(engine::Time::kFixedDelta);
        stepping += Clock::now() - start;
        const long made = bench_support::allocationCount() - before;
        allocations += made;
        if (made > 0) ++allocatingSteps;
    }
    bench_support::watchAllocations(false);
    const double microseconds =
        std::chrono::duration<double, std::micro>(stepping).count() / kSteps;
    std::printf("car_step: %s on dev_track, %d physics steps (%d laps) with full throttle\n",
                templates[carIndex], kSteps, laps);
    std::printf("  %.1f us per step\n", microseconds);
    std::printf("  %.3f heap allocations per step (target 0): %ld in all, made in %d of %d steps\n",
                double(allocations) / kSteps, allocations, allocatingSteps, kSteps);
    return 0;
}
