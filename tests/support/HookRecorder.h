#pragma once
// A behaviour for tests that writes every hook it receives into a shared log as
// "<object name>.<hook>", so a test can check the order of hooks.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

namespace testing_support {

struct HookLog {
    std::vector<std::string> lines;
    void clear() { lines.clear(); }
    // Lines that end with ".<hook>", in order.
    std::vector<std::string> only(const std::string& hook) const;
};

// The log the recorders write to; tests clear it between cases.
HookLog& hookLog();

class HookRecorder : public engine::Behaviour {
public:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onFirstFrame() override { note("firstFrame"); }
    void onPhysicsStep() override { note("physicsStep"); }
    void onFrame() override { note("frame"); }
    void onAfterFrame() override { note("afterFrame"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void Ping() { note("Ping"); }
    void Count(int value) { note("Count" + std::to_string(value)); }
    void Say(const std::string& text) { note("Say:" + text); }

    int frames = 0;
    engine::Ref<engine::SceneObject> partner;

private:
    void note(const std::string& hook) { hookLog().lines.push_back(name() + "." + hook); }
};

// A behaviour with a routine that pings after a wait.
class DelayedPinger : public engine::Behaviour {
public:
    float delay = 1.0f;
    bool pinged = false;
    void Begin();

private:
    engine::Routine waitThenPing();
};

// Looks for an object by tag when created, as level controllers do for "SpawnPoint".
class TagFinder : public engine::Behaviour {
public:
    std::string tagToFind;
    bool foundOnCreation = false;
    void onCreate() override;
};

void registerTestTypes(engine::TypeRegistry& registry);

}  // namespace testing_support
