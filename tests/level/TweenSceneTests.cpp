// The tweens and movers as designers write them: scene-file values that the
// validation reports with object and field, and the shipped templates that use
// them, loaded and run.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TweenWorld.h"
#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLibrary.h"
#include "support/TemporaryFolder.h"

using level_testing::TweenWorld;

namespace {

// Built from the source folder, so the shipped templates are found whatever directory the tests
// are started from.
const std::filesystem::path kAssets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";

class TweenScenes : public TweenWorld {
protected:
    TweenScenes() {
        engine::registerPhysicsTypes(registry);
        // The folder is a member and exists before this body runs. The stream is a temporary that
        // closes at the end of the statement, so the file is complete before anything reads it.
        std::ofstream(folder / "build.json") << R"({"scenes": []})";
    }

    // Every problem line for a scene with one object "Level/Thing" carrying `components`.
    std::string problems(const std::string& components) {
        // Each call overwrites the same scene file, so a row never sees the components of the one
        // before it.
        const auto file = folder / "scene.json";
        std::ofstream(file) << R"({"objects": [{"name": "Level", "children": [{"name": "Thing",
            "components": [)"
                            << components << "]}]}]}";
        std::string lines;
        // Validation reads the file and returns its findings without loading the scene into the
        // test's world, so bad values are never run.
        for (const auto& error : engine::SceneManager::validateFile(registry, folder.path(), file))
            lines += error.describe() + "\n";
        return lines;
    }

    testing_support::TemporaryFolder folder;
};

TEST_F(TweenScenes, BadValuesAreReportedWithTheObjectAndTheField) {
    // The expected text is a fragment of one problem line. Where a field cannot be read it
    // includes the type and field, as in ZorTweener.ease, and for lists the index too, as in
    // positions[1].
    const struct {
        const char* components;
        const char* expected;
    } cases[] = {
        {R"({"type": "ZorTweener", "ease": 41})", "ZorTweener.ease: 41 is not one of"},
        {R"({"type": "ZorTweener", "ease": -1})", "ZorTweener.ease: -1 is not one of"},
        {R"({"type": "ZorTweener", "ease": "EaseOutBouncy"})",
         "ZorTweener.ease: expected one of the names"},
        {R"({"type": "ZorTweener", "selectedType": 7})",
         "ZorTweener.selectedType: 7 is not one of"},
        {R"({"type": "ZorTweener", "timetoFinishTween": 0})", "timetoFinishTween is 0"},
        {R"({"type": "ZorTweener", "timetoFinishTween": -2})", "is negative"},
        {R"({"type": "Tweener", "positions": [{"totalTime": 1}, {"totalTime": -1, "ease": 99}]})",
         "Tweener.positions[1].ease: 99 is not one of"},
        {R"({"type": "Tweener", "rotations": [{"totalTime": 0}]})", "rotations[0].totalTime is 0"},
        {R"({"type": "Tweener", "alphas": [{"totalTime": 1, "tweenValue": 0}]})",
         "nothing to fade"},
        {R"({"type": "MoveTo", "selectedType": "W"})", "MoveTo.selectedType: expected one of"},
        {R"({"type": "MoveTo", "MoveSpeed": 0})", "MoveSpeed 0.000000 is not above 0"},
        {R"({"type": "MoveTo", "CallZorActionScriptOnFinish": true})",
         "ZorActionScriptIDName is empty"},
        {R"({"type": "ZorUIFadeOutNIn", "fadeType": 3})",
         "ZorUIFadeOutNIn.fadeType: 3 is not one of"},
        {R"({"type": "ZorUIFadeOutNIn"})", "no Image or Text"},
        {R"({"type": "curveMove", "speed": -1})", "curve has no keys"},
        {R"({"type": "curveRotation", "curve": "linear"})", "speed is 0"},
    };
    // Each row is searched for the object's path and for its fragment, so further problems in the
    // same scene do not matter. The row with ease 99 also has a negative time, and only the ease
    // is looked for.
    for (const auto& row : cases) {
        const std::string found = problems(row.components);
        EXPECT_NE(found.find("Level/Thing"), std::string::npos) << found;
        EXPECT_NE(found.find(row.expected), std::string::npos) << row.components << "\n" << found;
    }
}

TEST_F(TweenScenes, GoodValuesPassAndEasesReadByName) {
    // Comparing with an empty string means that any reported line fails the test, and the failure
    // prints that line.
    EXPECT_EQ(
        problems(R"({"type": "ZorTweener", "ease": "EaseOutInBounce", "selectedType": "Scale"},
        {"type": "Tweener", "positions": [{"totalTime": 1, "ease": "EaseInOutElastic",
         "tweenValue": [1, 2, 3]}]},
        {"type": "MoveTo", "selectedType": "All"})"),
        "");
}

class TemplateRun : public TweenScenes {
protected:
    TemplateRun() : library(kAssets / "templates") {}
    engine::SceneObject& place(const std::string& name, engine::Vec3 where) {
        engine::TemplateRef asset = library.get(name);
        // A missing template throws, because a fatal test assertion needs a function returning
        // void and this one must return a reference.
        if (!asset) throw std::runtime_error("no template " + name);
        return *engine::spawn(world, asset, where);
    }
    engine::TemplateLibrary library;
};

TEST_F(TemplateRun, ThePendulumSwingsBothWaysInTheViewPlane) {
    engine::SceneObject& pendulum = place("Pendulum", {0, 6, 0});
    engine::SceneObject& bob = object("Pendulum/Arm/Bob");
    // Both extremes start at 0, so a bob that stayed on one side would leave the other at 0 and
    // fail. Sampling every one of the 150 frames, 5 s in all, catches the turning points between
    // checks.
    float leftMost = 0, rightMost = 0;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        const engine::Vec3 p = bob.transform().worldPosition();
        leftMost = std::min(leftMost, p.x);
        rightMost = std::max(rightMost, p.x);
        // These two assertions are fatal, so a wrong pose stops at its first frame instead of
        // repeating for the rest of the swing.
        ASSERT_NEAR(p.z, 0.0f, 1e-3f) << "swings across the road, in the car's plane";
        ASSERT_LT(p.y, pendulum.transform().worldPosition().y) << "hangs below its pivot";
    }
    EXPECT_LT(leftMost, -1.5f);
    EXPECT_GT(rightMost, 1.5f);
}

TEST_F(TemplateRun, ThePlatformGlidesOutAndBack) {
    engine::SceneObject& platform = place("GlidingPlatform", {0, 3, 0});
    float farthest = 0;
    // The farthest point is kept over 4 s instead of reading one moment, so the test does not
    // depend on when the platform turns.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        farthest = std::max(farthest, platform.transform().worldPosition().x);
    }
    EXPECT_GT(farthest, 7.5f);
    frames(60);
    const float later = platform.transform().worldPosition().x;
    // Two seconds later the platform must be between 0 and 8, with 0.1 of slack at each end; one
    // that kept moving outward would have left that range.
    EXPECT_GE(later, -0.1f);
    EXPECT_LE(later, 8.1f);
}

TEST_F(TemplateRun, TheGateOpensOnItsScriptCall) {
    // The gate is placed after a few frames, so it starts in a world whose clock is no longer at
    // 0.
    frames(4);
    place("TweenGate", {30, 0, 0});
    engine::SceneObject& door = object("TweenGate/Door");
    const float closed = door.transform().worldPosition().y;
    frames(60);
    // Two seconds without a call must leave the height exactly as it was, which shows that the
    // rise below comes from the call and not from the gate's start.
    EXPECT_EQ(door.transform().worldPosition().y, closed);
    ZorEvents::ZorTweenCall.raise(Sender("openGate"));
    frames(60);
    EXPECT_GT(door.transform().worldPosition().y, closed + 4.0f);
}

}  // namespace
