#pragma once
// A small world for the SDK bridge: the registry, a recording bridge playing the
// Android side, a platform service to see quit requests, and helpers to run time.

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingBridge.h"
#include "menus/BackKey.h"
#include "sdk/AdsMgr.h"
#include "sdk/SdkTypes.h"

namespace sdktest {

inline constexpr float kFrame = 1.0f / 30.0f;

struct Registered {
    engine::TypeRegistry registry;
    Registered() { registerSdkTypes(registry); }
};

class SdkWorld : private Registered {
public:
    SdkWorld() : world(registry), bridge(world.messages()), input(world) {
        world.services().bridge = &bridge;
        world.services().platform = &platform;
        world.services().input = &input;
        world.addSystem(input);
    }

    // Adds the bridge on an object of its own; the SDK reports `channel`.
    // Fields may be set on the result before the first frame.
    AdsMgr& addBridge(const std::string& channel = "xiaomi") {
        bridge.setAnswer("getChannel", channel);
        return *world.createObject("Bridge")->addComponent<AdsMgr>();
    }
    // Adds the bridge and runs its first frame, so that it is live.
    AdsMgr& addLiveBridge(const std::string& channel = "xiaomi") {
        AdsMgr& ads = addBridge(channel);
        frames(1);
        bridge.clearCalls();
        return ads;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.runFrame(kFrame);
    }
    // Runs whole frames until `seconds` of real time have passed.
    void runFor(double seconds) {
        const double end = world.time().unscaledTime + seconds - 1e-6;
        while (world.time().unscaledTime < end) world.runFrame(kFrame);
    }
    // The SDK sends a message to "SDKManager"; it arrives with the next frame.
    void send(const std::string& method, const std::string& text) {
        bridge.sendToScene("SDKManager", method, text);
        frames(1);
    }
    std::vector<std::string> calls() const { return bridge.describedCalls(); }
    // The player presses the device Back key on a screen with no back control (the
    // top of the menus); the press is seen in the next frame.
    void pressBack() {
        if (backKey == nullptr) backKey = world.createObject("Screen")->addComponent<BackKey>();
        input.push(engine::InputEvent::keyDown(engine::Key::Escape));
        frames(1);
        input.push(engine::InputEvent::keyUp(engine::Key::Escape));
        frames(1);
    }

    using Registered::registry;
    engine::World world;
    engine::RecordingBridge bridge;
    engine::Input input;
    engine::Platform platform;
    BackKey* backKey = nullptr;
};

// The record the SDK sends with an ad answer.
inline std::string answer(const std::string& param, const std::string& type = "ad") {
    return "{\"type\":\"" + type + "\",\"param\":\"" + param + "\",\"msg\":\"m\"}";
}

// Counts how often the callbacks it makes ran.
struct Counter {
    int runs = 0;
    AdCallback callback() {
        return [this] { ++runs; };
    }
};

}  // namespace sdktest
