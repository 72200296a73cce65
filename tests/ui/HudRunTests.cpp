// What the HUD tells a player over a whole autopilot run of a real level, through
// the real program: the count-down is counted over the car once the fly-over has
// handed over, the car stands from the hand-over until "go" and moves from "go" on,
// and the distance and score readouts count what the car really did, as does the
// scorecard.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "support/AutopilotRun.h"
#include "support/TemporaryFolder.h"
#include "ui/CarFollowCamera.h"
#include "ui/LoadAnimator.h"
#include "ui/Zor_InGameUiController.h"
#include "vehicle/CarUserControl.h"

namespace {

// Frames of driving after "go" at which the readouts are read: about five seconds.
constexpr long kMidRun = 150;

bool shown(const engine::World& world, const char* path) {
    const engine::SceneObject* object = world.findByPath(path);
    return object != nullptr && object->activeInHierarchy();
}

std::string textOf(const engine::World& world, const char* path) {
    const engine::SceneObject* object = world.findByPath(path);
    const engine::Text* text = object ? object->component<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

// What was seen, frame by frame, of one run of desert01.
struct RunSeen {
    std::optional<long> numberDuringFlyOver;  // a count-down number over the fly-over
    std::optional<long> handOver;             // first frame of the follow camera
    std::optional<long> goShown;              // first frame with "go" up
    std::optional<long> firstAlive;
    std::optional<long> movedBeforeGo;  // a frame before "go" with the car going along
    float carXAtHandOver = 0.0f;
    float carXAtGo = 0.0f;
    // Read kMidRun frames after "go".
    float metresDriven = 0.0f;  // the car's x from the spawn point, metres
    float distanceMidRun = 0.0f;
    std::string distanceTextMidRun;
    std::string scoreTextMidRun;
    float shownScoreMidRun = 0.0f;
    // At the end.
    int score = 0;
    std::string scoreOnScorecard;
};

RunSeen runDesert01() {
    testing_support::TemporaryFolder data;
    app::Options options = testing_support::autopilotRun("desert01", data.path());
    options.untilEnd = true;
    app::Program program(options);
    RunSeen seen;
    bool scorecardDone = false;
    program.onFrame([&](long frame) {
        const engine::World& world = program.world();
        const auto* camera = world.findComponent<CarFollowCamera>();
        const auto* flyOver = world.findComponent<LoadAnimator>();
        const auto* car = world.findComponent<CarUserControl>();
        const auto* hud = world.findComponent<Zor_InGameUiController>();
        if (car == nullptr || hud == nullptr) return;
        const float carX = car->transform().worldPosition().x;
        const bool counting = shown(world, "InGameUI/CountDown/Three") ||
                              shown(world, "InGameUI/CountDown/Two") ||
                              shown(world, "InGameUI/CountDown/One");
        if (flyOver != nullptr && flyOver->enabled() && counting && !seen.numberDuringFlyOver)
            seen.numberDuringFlyOver = frame;
        if (camera != nullptr && camera->enabled() && !seen.handOver) {
            seen.handOver = frame;
            seen.carXAtHandOver = carX;
        }
        if (car->currentState == PlayerStates::Alive && !seen.firstAlive) seen.firstAlive = frame;
        if (seen.handOver && !seen.goShown && !seen.movedBeforeGo && car->CarRigidbody &&
            car->CarRigidbody->velocity().x > 0.5f)
            seen.movedBeforeGo = frame;
        if (shown(world, "InGameUI/CountDown/Go") && !seen.goShown) {
            seen.goShown = frame;
            seen.carXAtGo = carX;
        }
        if (seen.goShown && frame == *seen.goShown + kMidRun) {
            const engine::SceneObject* spawn = world.findWithTag("SpawnPoint");
            seen.metresDriven = carX - (spawn ? spawn->transform().worldPosition().x : 0.0f);
            seen.distanceMidRun = hud->Distance;
            seen.distanceTextMidRun = textOf(world, "InGameUI/HudMenu/DistancePanel/Value");
            seen.scoreTextMidRun = textOf(world, "InGameUI/HudMenu/ScorePanel/Value");
            seen.shownScoreMidRun = hud->tempScore;
        }
        seen.score = hud->IngameScoreCount;
        if (shown(world, "InGameUI/GameEndMenu/Panel/ButtonGroup") && !scorecardDone) {
            scorecardDone = true;
            seen.scoreOnScorecard = textOf(world, "InGameUI/GameEndMenu/Panel/ScoreGroup/Value");
        }
    });
    // The program stops at the finish; the scorecard is run on by hand.
    EXPECT_EQ(program.run(), 0);
    for (int i = 0; i < 600 && !scorecardDone; ++i) program.world().runFrame(1.0f / 30.0f);
    if (!scorecardDone)
        seen.scoreOnScorecard =
            textOf(program.world(), "InGameUI/GameEndMenu/Panel/ScoreGroup/Value");
    return seen;
}

const RunSeen& desert01() {
    static const RunSeen seen = runDesert01();
    return seen;
}

TEST(HudOverARun, TheCountDownIsCountedOverTheStandingCarAndGoIsWhenItMoves) {
    const RunSeen& seen = desert01();
    EXPECT_FALSE(seen.numberDuringFlyOver)
        << "a number over the fly-over at frame " << seen.numberDuringFlyOver.value_or(-1);
    ASSERT_TRUE(seen.handOver);
    ASSERT_TRUE(seen.goShown);
    ASSERT_TRUE(seen.firstAlive);
    EXPECT_GT(*seen.goShown, *seen.handOver);
    EXPECT_EQ(*seen.firstAlive, *seen.goShown)
        << "go at frame " << *seen.goShown << ", car alive at frame " << *seen.firstAlive;
    EXPECT_FALSE(seen.movedBeforeGo)
        << "the car drove off at frame " << seen.movedBeforeGo.value_or(-1) << ", before go";
    EXPECT_NEAR(seen.carXAtGo, seen.carXAtHandOver, 0.5f);
}

TEST(HudOverARun, TheDistanceAndScoreReadoutsCountWhatTheCarDid) {
    const RunSeen& seen = desert01();
    // Five seconds of driving cover tens of metres, and the readout says so.
    ASSERT_GT(seen.metresDriven, 20.0f);
    EXPECT_NEAR(seen.distanceMidRun, seen.metresDriven, 1.5f);
    ASSERT_FALSE(seen.distanceTextMidRun.empty());
    EXPECT_EQ(seen.distanceTextMidRun.back(), 'm');
    const float shownMetres = std::stof(seen.distanceTextMidRun);
    // The readout eases toward the count: a few frames behind, never far.
    EXPECT_NEAR(shownMetres, seen.distanceMidRun, 3.0f) << seen.distanceTextMidRun;
    EXPECT_EQ(seen.scoreTextMidRun, std::to_string(std::lrint(seen.shownScoreMidRun)));
    // desert01 opens with jumps: air time scores, and the scorecard shows that score.
    EXPECT_GT(seen.score, 0);
    EXPECT_EQ(seen.scoreOnScorecard, std::to_string(seen.score));
}

}  // namespace
