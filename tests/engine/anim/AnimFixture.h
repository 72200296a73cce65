#pragma once
// A world with the animation system and the scene manager on the small assets
// folder next to these tests, and a few behaviours the tests animate and listen with.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/scene/SceneManager.h"
#include "support/HeadlessWorld.h"

namespace anim_tests {

inline const std::filesystem::path kData =
    std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "tests/engine/anim/data";

// Writes "enter <state>" and "exit <state>" for every state change it hears.
class StateLog : public engine::StateBehaviour {
public:
    void onStateEnter(engine::Animator&, const engine::AnimatorState& state) override;
    void onStateExit(engine::Animator&, const engine::AnimatorState& state) override;
    std::vector<std::string> heard;
};

// Something a clip can move: a fill amount and a colour.
class Gauge : public engine::Behaviour {
public:
    float fill = 0.0f;
    engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
};

// Counts the animation events it receives.
class Ticker : public engine::Behaviour {
public:
    void Tick() { ++ticks; }
    void Count(int value) { counted.push_back(value); }
    int ticks = 0;
    std::vector<int> counted;
};

void registerFixtureTypes(engine::TypeRegistry& registry);

class AnimWorld : public ::testing::Test, public testing_support::HeadlessWorld {
protected:
    AnimWorld();

    // An object with an animator playing the named controller.
    engine::Animator* animated(const std::string& objectName, const std::string& controller);
    // Runs the whole frames nearest to `seconds` of real time.
    void runSeconds(float seconds, float frame = testing_support::kFrame);

    engine::SceneManager scenes{world, kData};
    engine::Animation animation{world, kData};
};

}  // namespace anim_tests
