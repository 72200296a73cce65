// Frames of a level's effects: 5 particle systems holding 200 particles each, 4 skid
// trails on moving wheels and a fly-over animator, stepped by the world and handed
// to the renderer as a draw list. Reports the cost per frame and heap allocations
// per frame in steady play (target 0).

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/World.h"

namespace {

// Both tangents equal the straight-line slope, (0 - 200) / 8 = -25, so the camera moves at
// constant speed and jumps back to 200 when the clip loops.
constexpr const char* kFlyOver = R"({
  "clips": [{"name": "Fly", "length": 8, "loop": true,
             "curves": [{"property": "position.x", "curve": [{"time": 0, "value": 200, "outTangent": -25},
                                                             {"time": 8, "value": 0, "inTangent": -25}]},
                        {"property": "rotation.x", "curve": "easeInOut"}]}],
  "states": [{"name": "Fly", "clip": "Fly"}]
})";

engine::ParticleSystem* addSmoke(engine::World& world, int index) {
    engine::SceneObject* object = world.createObject("Smoke" + std::to_string(index));
    object->transform().setWorldPosition({index * 4.0f, 0.0f, 0.0f});
    world.holdHooks();
    auto* smoke = object->addComponent<engine::ParticleSystem>();
    // At 400 births a second and a life of 1 s, about 400 particles would be alive at once, twice
    // the capacity, so the limit of 200 decides how many there are.
    smoke->capacity = 200;
    smoke->lifetime = 1.0f;
    smoke->emissionRate = 400.0f;  // keeps the pool full: every frame both births and deaths
    smoke->gravity = 0.2f;
    smoke->randomness = 0.3f;
    world.releaseHooks({object});
    return smoke;
}

engine::SceneObject* addWheelWithTrail(engine::World& world, int index) {
    engine::SceneObject* wheel = world.createObject("Wheel" + std::to_string(index));
    // The skid is a child of the wheel, so moving the returned wheel carries the trail with it.
    engine::SceneObject* skid = world.createObject("Skid", &wheel->transform());
    world.holdHooks();
    auto* trail = skid->addComponent<engine::TrailRenderer>();
    // Three seconds at 12 m/s cover 36 m, or about 180 points at 0.2 m spacing, so age ends a
    // point before the limit of 256 is reached.
    trail->maxPoints = 256;
    trail->minVertexDistance = 0.2f;
    trail->time = 3.0f;
    world.releaseHooks({skid});
    return wheel;
}

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main() {
    constexpr int kFrames = 3000;
    constexpr float kFrame = 1.0f / 60.0f;
    // Declared before the world that takes it, so it is destroyed after that world.
    engine::TypeRegistry registry;
    engine::registerAnimTypes(registry);
    engine::World world(registry);
    engine::Animation animation(world, ".");
    world.services().animation = &animation;
    world.addSystem(animation);

    for (int i = 0; i < 5; ++i) addSmoke(world, i);
    engine::SceneObject* wheels[4];
    for (int i = 0; i < 4; ++i) wheels[i] = addWheelWithTrail(world, i);
    std::string error;
    auto* animator = world.createObject("Camera")->addComponent<engine::Animator>();
    animator->setController(
        engine::parseController(registry, "FlyOver", nlohmann::json::parse(kFlyOver), error));

    // One list serves all frames, so storage grown during the warm-up can be reused; the totals
    // printed at the end are read from it after the last frame.
    engine::EffectDrawList drawn;
    float x = 0.0f;
    const auto frame = [&] {
        x += 12.0f * kFrame;  // 12 m/s, a point every 0.2 m: trails stay full
        for (int i = 0; i < 4; ++i)
            wheels[i]->transform().setWorldPosition({x + i * 1.5f, 0.0f, 0.0f});
        world.runFrame(kFrame);
        animation.collectEffects(drawn);
    };
    // 300 frames are 5 s of game time, longer than a particle's 1 s and a trail's 3 s, and 300
    // steps of 0.2 m exceed the 256 points of a trail.
    for (int i = 0; i < 300; ++i) frame();  // warm up: pools full, trails wrapped, lists grown

    const long long before = bench_support::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    // These 3000 frames span 50 s of game time, so the 8 s fly-over loops several times within the
    // measurement.
    for (int i = 0; i < kFrames; ++i) frame();
    const double elapsed = seconds(std::chrono::steady_clock::now() - start);
    const long long allocated = bench_support::allocationCount() - before;

    std::printf("effects_frame: 5 particle systems x 200, 4 trails, 1 animator, %d frames\n",
                kFrames);
    std::printf("  particles drawn: %zu in %zu batches; trail points drawn: %zu in %zu ribbons\n",
                drawn.particles.size(), drawn.particleBatches.size(), drawn.trailPoints.size(),
                drawn.ribbons.size());
    std::printf("  per frame (simulate + draw list): %.1f us\n", elapsed / kFrames * 1e6);
    std::printf("  heap allocations per frame: %.3f (target 0)\n",
                static_cast<double>(allocated) / kFrames);
    // The exit code tests the raw count, not the printed average: a single allocation in 3000
    // frames prints as 0.000 but still returns 1.
    return allocated == 0 ? 0 : 1;
}
