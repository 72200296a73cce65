#pragma once
// Small worlds for the SDK bridge: the SDK's side played by a recording bridge or by
// the desktop's simulated SDK, with input and a platform service to see quit requests.

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingBridge.h"
#include "menus/BackKey.h"
#include "sdk/AdsMgr.h"
#include "sdk/SdkTypes.h"
#include "support/HeadlessWorld.h"

namespace sdktest {

using testing_support::kFrame;

// What both sides of the SDK need: the SDK's types, input for the Back key, and a
// platform service to see quit requests.
class SdkPlayer : public testing_support::HeadlessWorld {
public:
    SdkPlayer() : input(world) {
        registerSdkTypes(registry);
        world.services().platform = &platform;
        world.services().input = &input;
        world.addSystem(input);
    }

    // The player presses the device Back key on a screen with no back control (the
    // top of the menus); the press is seen in the next frame.
    void pressBack() {
        if (backKey == nullptr) backKey = world.createObject("Screen")->addComponent<BackKey>();
        input.push(engine::InputEvent::keyDown(engine::Key::Escape));
        frames(1);
        input.push(engine::InputEvent::keyUp(engine::Key::Escape));
        frames(1);
    }

    engine::Input input;
    engine::Platform platform;
    BackKey* backKey = nullptr;
};

// The SDK played by the test through a recording bridge.
class SdkWorld : public SdkPlayer {
public:
    SdkWorld() : bridge(world.messages()) { world.services().bridge = &bridge; }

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

    // The SDK sends a message to "SDKManager"; it arrives with the next frame.
    void send(const std::string& method, const std::string& text) {
        bridge.sendToScene("SDKManager", method, text);
        frames(1);
    }
    std::vector<std::string> calls() const { return bridge.describedCalls(); }

    engine::RecordingBridge bridge;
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
