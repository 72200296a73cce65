// What the cameras' per-frame steps cost: the follow step, the two orbit steps and
// a shake frame, each on a target that moves every call. Reports the time per step
// and the heap allocations per step (the target: none).

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "ui/CameraShake.h"
#include "ui/CarFollowCamera.h"
#include "ui/SmoothFollow.h"
#include "ui/carCamera.h"

namespace {

struct CameraRig {
    CameraRig() {
        target = world.createObject("Car");
        camera = world.createObject("Camera");
        world.runFrame(1.0f / 30.0f);  // a frame's length for the steps
    }
    // Moves the target a little along the course, as a driving car does.
    void driveOn() {
        x += 0.5f;
        target->transform().setWorldPosition({x, 1.0f + 0.001f * x, 0.0f});
        target->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    }
    engine::TypeRegistry registry;
    engine::World world{registry};
    engine::SceneObject* target = nullptr;
    engine::SceneObject* camera = nullptr;
    float x = 0.0f;
};

void report(benchmark::State& state, long allocations) {
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

template <class Step>
void measure(benchmark::State& state, CameraRig& rig, Step step) {
    step();  // first call outside the count
    const long before = bench_support::allocationCount();
    for (auto _ : state) {
        rig.driveOn();
        step();
    }
    report(state, bench_support::allocationCount() - before);
}

void BM_FollowStep(benchmark::State& state) {
    CameraRig rig;
    auto* follow = rig.camera->addComponent<CarFollowCamera>();
    follow->setEnabled(false);
    follow->targetCar = rig.target;
    follow->reachTargetSpeed = true;
    measure(state, rig, [&] { follow->ManualUpdate(); });
}

void BM_CarCameraStep(benchmark::State& state) {
    CameraRig rig;
    auto* orbit = rig.camera->addComponent<carCamera>();
    orbit->target = rig.target;
    orbit->rotationDamping = 3.0f;
    orbit->heightDamping = 2.0f;
    measure(state, rig, [&] { orbit->onAfterFrame(); });
}

void BM_SmoothFollowStep(benchmark::State& state) {
    CameraRig rig;
    auto* orbit = rig.camera->addComponent<SmoothFollow>();
    orbit->target = rig.target;
    orbit->rotationDamping = 3.0f;
    orbit->heightDamping = 2.0f;
    measure(state, rig, [&] { orbit->onAfterFrame(); });
}

void BM_ShakeFrame(benchmark::State& state) {
    CameraRig rig;
    auto* shake = rig.camera->addComponent<CameraShake>();
    shake->canShake = true;
    measure(state, rig, [&] { shake->onFrame(); });
}

BENCHMARK(BM_FollowStep);
BENCHMARK(BM_CarCameraStep);
BENCHMARK(BM_SmoothFollowStep);
BENCHMARK(BM_ShakeFrame);

}  // namespace
