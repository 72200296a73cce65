// What the HUD tells a player over a whole autopilot run of a real level, through
// the real program: the count-down is counted over the car once the fly-over has
// handed over, the car stands from the hand-over until "go" and moves from "go" on,
// and the distance and score readouts count what the car really did, as does the
// scorecard. The count-down's words stand clear of the waiting car at every screen size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Layout.h"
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

// The window sizes players use, landscape and portrait.
struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kSizes[] = {{800, 480}, {1280, 720}, {1920, 1080}, {720, 1280}};
constexpr const char* kCountDownWords[] = {"Three", "Two", "One", "Go"};

// Where a point of the world lands on a screen of `size`, in pixels from the top left,
// seen by the camera as the scene pass draws it (left-handed, looking along +Z, the
// vertical view widened on a narrow screen).
engine::Vec2 onScreen(const engine::Camera& camera, engine::Vec3 point, const ScreenSize& size) {
    const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
    float fieldOfView = camera.fieldOfView;
    if (camera.minHorizontalFieldOfView > 0.0f) {
        const float halfWide = glm::radians(camera.minHorizontalFieldOfView) * 0.5f;
        fieldOfView =
            std::max(fieldOfView, glm::degrees(2.0f * std::atan(std::tan(halfWide) / aspect)));
    }
    const engine::Transform& pose = camera.transform();
    const engine::Mat4 view =
        glm::inverse(glm::translate(engine::Mat4{1.0f}, pose.worldPosition()) *
                     glm::mat4_cast(pose.worldRotation()));
    const engine::Mat4 projection = glm::perspectiveLH_NO(
        glm::radians(fieldOfView), aspect, camera.nearClipPlane, camera.farClipPlane);
    const engine::Vec4 clip = projection * view * engine::Vec4{point, 1.0f};
    return {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(size.width),
            (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(size.height)};
}

std::string describe(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

// The car's outline on screen, bumper to bumper and wheels to roof around its centre.
engine::Rect carOutline(const engine::Camera& camera, engine::Vec3 centre, const ScreenSize& size) {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const engine::Vec3 corner :
         {engine::Vec3{-2.4f, -0.9f, 0.0f}, engine::Vec3{2.4f, -0.9f, 0.0f},
          engine::Vec3{-2.4f, 1.2f, 0.0f}, engine::Vec3{2.4f, 1.2f, 0.0f}}) {
        const engine::Vec2 at = onScreen(camera, centre + corner, size);
        left = std::min(left, at.x);
        top = std::min(top, at.y);
        right = std::max(right, at.x);
        bottom = std::max(bottom, at.y);
    }
    return {left, top, right - left, bottom - top};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool inside(const engine::Rect& r, const ScreenSize& screen) {
    constexpr float slack = 0.5f;  // rounding of the scale
    return r.x >= -slack && r.y >= -slack && r.x + r.width <= screen.width + slack &&
           r.y + r.height <= screen.height + slack;
}

// Lays the interface out at every size with the car waiting under the count-down, and
// tells each word that covers the car or leaves the screen. Each word is shown in turn
// for its layout, and everything is put back as it was.
std::vector<std::string> countDownOverCar(engine::World& world, engine::Vec3 car) {
    std::vector<std::string> faults;
    engine::Interface* ui = world.services().ui;
    const engine::SceneObject* cameraObject = world.findWithTag("MainCamera");
    const auto* camera = cameraObject ? cameraObject->component<engine::Camera>() : nullptr;
    if (ui == nullptr || camera == nullptr) return {"no interface or camera to measure with"};
    const engine::Vec2 before = ui->screenSize();
    for (const ScreenSize& size : kSizes) {
        const std::string at =
            std::to_string(size.width) + "x" + std::to_string(size.height) + ": ";
        const engine::Rect outline = carOutline(*camera, car, size);
        if (!inside(outline, size))
            faults.push_back(at + "the car is off screen " + describe(outline));
        for (const char* word : kCountDownWords) {
            engine::SceneObject* shown =
                world.findByPath(std::string("InGameUI/CountDown/") + word);
            if (shown == nullptr) {
                faults.push_back(at + word + " is missing");
                continue;
            }
            const bool wasShown = shown->activeSelf();
            shown->setActive(true);
            ui->setScreenSize(size.width, size.height);
            ui->layout();
            const engine::Rect r = shown->component<engine::Layout>()->screenRect();
            shown->setActive(wasShown);
            if (!inside(r, size)) faults.push_back(at + word + " leaves the screen " + describe(r));
            if (overlap(r, outline))
                faults.push_back(at + word + " " + describe(r) + " covers the car " +
                                 describe(outline));
        }
    }
    ui->setScreenSize(static_cast<int>(before.x), static_cast<int>(before.y));
    ui->layout();
    return faults;
}

// What was seen, frame by frame, of one run of desert01.
struct RunSeen {
    std::optional<long> numberDuringFlyOver;  // a count-down number over the fly-over
    std::optional<long> handOver;             // first frame of the follow camera
    std::optional<long> goShown;              // first frame with "go" up
    std::optional<long> firstAlive;
    std::optional<long> movedBeforeGo;  // a frame before "go" with the car going along
    std::optional<std::vector<std::string>> countDownFaults;  // measured at the first number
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
        if (seen.handOver && counting && !seen.countDownFaults)
            seen.countDownFaults =
                countDownOverCar(program.world(), car->transform().worldPosition());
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

TEST(HudOverARun, TheCountDownStandsClearOfTheWaitingCarAtEveryScreenSize) {
    const RunSeen& seen = desert01();
    ASSERT_TRUE(seen.countDownFaults) << "the count-down was never seen over the car";
    for (const std::string& fault : *seen.countDownFaults) ADD_FAILURE() << fault;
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
