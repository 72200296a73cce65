// 1,000 behaviours with frame and physics-step hooks in one world: the cost of a
// hook call next to a plain virtual call, and heap allocations per frame.

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

// The same work behind a plain virtual call, for comparison. With one class derived
// from the base the compiler turns the call into a check of the type and the update
// inlined, and measures an addition; a second class (never in the measured list)
// keeps it a real call through the table, as the world's hooks are.
namespace plain {
struct Base {
    virtual ~Base() = default;
    virtual void update(float delta) = 0;
};
struct Spinner : Base {
    void update(float delta) override { angle += delta; }
    float angle = 0.0f;
};
struct Still : Base {
    void update(float) override {}
};
}  // namespace plain

namespace {

class Spinner : public engine::Behaviour {
public:
    void onPhysicsStep() override { angle += 0.02f; }
    void onFrame() override { angle += 0.02f; }
    void onAfterFrame() override { angle += 0.02f; }
    void onInterface() override { angle += 0.02f; }
    float angle = 0.0f;
};

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main() {
    constexpr int kBehaviours = 1000;
    constexpr int kFrames = 3000;
    engine::TypeRegistry registry;
    engine::World world(registry);
    for (int i = 0; i < kBehaviours; ++i) world.createObject("Spinner")->addComponent<Spinner>();
    for (int i = 0; i < 60; ++i) world.runFrame(0.02f);  // warm up: starts, vectors grown

    const long long before = bench_support::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) world.runFrame(0.02f);  // one physics step a frame
    const double loop = seconds(std::chrono::steady_clock::now() - start);
    const long long allocated = bench_support::allocationCount() - before;

    std::vector<std::unique_ptr<plain::Base>> plain;
    for (int i = 0; i < kBehaviours; ++i) plain.push_back(std::make_unique<plain::Spinner>());
    std::unique_ptr<plain::Base> still = std::make_unique<plain::Still>();
    still->update(0.02f);
    const auto plainStart = std::chrono::steady_clock::now();
    // The world calls four hooks a frame (physics step, frame, after frame, interface).
    for (int frame = 0; frame < kFrames * 4; ++frame) {
        for (auto& p : plain) p->update(0.02f);
    }
    const double plainLoop = seconds(std::chrono::steady_clock::now() - plainStart);

    const double hookCalls = static_cast<double>(kFrames) * kBehaviours * 4;
    const double perHook = loop / hookCalls * 1e9;
    const double perPlain = plainLoop / hookCalls * 1e9;
    std::printf("frame_loop: %d behaviours, %d frames\n", kBehaviours, kFrames);
    std::printf("  per hook call (whole frame / hook calls): %.2f ns\n", perHook);
    std::printf("  per plain virtual call:                   %.2f ns\n", perPlain);
    std::printf("  ratio: %.2fx (target <= 2x)\n", perHook / perPlain);
    std::printf("  heap allocations per frame: %.3f (target 0)\n",
                static_cast<double>(allocated) / kFrames);
    return 0;
}
