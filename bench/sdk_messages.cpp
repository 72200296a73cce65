// What an SDK answer costs the frame it arrives in: queued, delivered by name to
// the bridge object, read strictly and dispatched to a callback.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/platform/RecordingBridge.h"
#include "sdk/AdsMgr.h"
#include "sdk/SdkTypes.h"

namespace {

// A minimal world with one AdsMgr and a recording bridge, shared by both benchmarks so that their
// times can be compared.
struct BridgeWorld {
    engine::TypeRegistry registry;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::RecordingBridge> bridge;
    AdsMgr* ads = nullptr;

    BridgeWorld() {
        registerSdkTypes(registry);
        world = std::make_unique<engine::World>(registry);
        bridge = std::make_unique<engine::RecordingBridge>(world->messages());
        bridge->setAnswer("getChannel", std::string("xiaomi"));
        // The bridge and its prepared answer are in place before AdsMgr is created. The single
        // frame at the end keeps first-frame work out of the timings.
        world->services().bridge = bridge.get();
        ads = world->createObject("Bridge")->addComponent<AdsMgr>();
        world->runFrame(1.0f / 30);
    }
};

void closeMessageFrame(benchmark::State& state) {
    spdlog::set_level(spdlog::level::off);
    BridgeWorld scene;
    int closed = 0;
    for (auto _ : state) {
        // The key 17 matches the "param" in the message. Storing the callback again on each pass
        // guarantees an entry for that delivery, and its small cost is part of the measured time.
        scene.ads->onAdCloseDic[17] = [&closed] { ++closed; };
        scene.bridge->sendToScene("SDKManager", "onAdClose",
                                  R"({"type":"interstitial","param":"17","msg":"closed"})");
        scene.world->runFrame(1.0f / 30);
    }
    benchmark::DoNotOptimize(closed);
    spdlog::set_level(spdlog::level::info);
}
BENCHMARK(closeMessageFrame);

// The baseline: subtract it from closeMessageFrame to get the cost of the message itself.
void emptyFrame(benchmark::State& state) {
    BridgeWorld scene;
    for (auto _ : state) scene.world->runFrame(1.0f / 30);
}
BENCHMARK(emptyFrame);

}  // namespace
