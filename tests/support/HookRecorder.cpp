/*
 * Holds one log for the whole process, filters it by hook, and registers the test behaviours by
 * name so that they can be built from data. Lines outlive the world that wrote them, so a test
 * that counts them must start from a cleared log.
 */
#include "support/HookRecorder.h"

#include "engine/core/RegistryBuilder.h"
#include "engine/core/World.h"

namespace testing_support {

HookLog& hookLog() {
    static HookLog log;
    return log;
}

std::vector<std::string> HookLog::only(const std::string& hook) const {
    std::vector<std::string> found;
    // The dot keeps out spoken text: for "frame", "Car.frame" matches but "Car.Say:frame" does
    // not.
    const std::string suffix = "." + hook;
    for (const std::string& line : lines) {
        // The size test comes first because the subtraction below would wrap on a line shorter
        // than the suffix.
        if (line.size() >= suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

void DelayedPinger::Begin() { startRoutine(waitThenPing()); }

engine::Routine DelayedPinger::waitThenPing() {
    co_await engine::WaitSeconds{delay};
    pinged = true;
    hookLog().lines.push_back(name() + ".pinged");
}

// The search runs once, during creation, so an object that gets the tag later leaves the flag
// false.
void TagFinder::onCreate() { foundOnCreation = world().findWithTag(tagToFind) != nullptr; }

void registerTestTypes(engine::TypeRegistry& registry) {
    engine::registerType<TagFinder>(registry, "TagFinder")
        .field("tagToFind", &TagFinder::tagToFind);
    engine::registerCallListType(registry);
    engine::registerType<HookRecorder>(registry, "HookRecorder")
        .field("frames", &HookRecorder::frames)
        .field("partner", &HookRecorder::partner)
        .method("Ping", &HookRecorder::Ping)
        .method("Count", &HookRecorder::Count)
        .method("Say", &HookRecorder::Say);
    engine::registerType<DelayedPinger>(registry, "DelayedPinger")
        .field("delay", &DelayedPinger::delay)
        .method("Begin", &DelayedPinger::Begin);
}

}  // namespace testing_support
