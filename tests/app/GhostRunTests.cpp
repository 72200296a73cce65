// The ghost of a level's best run: it drives the poses the best replay kept, drawn
// see-through and touching nothing, so the player's own run goes exactly as it
// would without it; the settings switch it off.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "core/Gamecontroller.h"
#include "core/SavedKeys.h"
#include "engine/core/World.h"
#include "engine/input/ReplayFile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "support/AutopilotRun.h"
#include "support/TemporaryFolder.h"
#include "vehicle/GhostCar.h"

namespace {

using testing_support::TemporaryFolder;

// What one look at the ghost found. allSeeThrough starts true and is only ever cleared, so it
// means nothing when meshes is 0; the test checks the mesh count as well.
struct Sighting {
    bool seen = false;
    engine::Vec3 position{0.0f};
    double levelTime = 0.0;
    int meshes = 0;
    bool allSeeThrough = true;
    bool touchesAnything = false;
};

// Runs desert01 with the autopilot to the scorecard, looking at the ghost at `lookAt`.
nlohmann::json driveDesert01(const TemporaryFolder& data, std::optional<int> ghostSetting,
                             long lookAt, Sighting& sighting) {
    app::Options options = testing_support::autopilotRun("desert01", data.path());
    options.untilEnd = true;
    options.seconds = 180.0;
    options.assets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";
    // As in a fresh process: no level played before, so the fly-over is shown.
    Gamecontroller::LastPlayedLevel.clear();
    app::Program program(options);
    engine::World& world = program.world();
    // Written after the program has built its store and before run starts. Without a value the
    // store is left alone, which is how the default gets tested.
    if (ghostSetting) world.services().store->setInt(SavedKeys::GhostCar, *ghostSetting);
    program.onFrame([&](long frames) {
        // Looks on a single frame only. If that frame has no ghost, the sighting keeps its
        // defaults and seen stays false.
        if (frames != lookAt) return;
        GhostCar* ghost = world.findComponent<GhostCar>();
        if (ghost == nullptr) return;
        sighting.seen = true;
        sighting.position = ghost->transform().worldPosition();
        sighting.levelTime = world.time().levelTime();
        for (engine::MeshRenderer* mesh : ghost->object().componentsBelow<engine::MeshRenderer>()) {
            ++sighting.meshes;
            sighting.allSeeThrough = sighting.allSeeThrough && mesh->color.a < 1.0f;
        }
        // Either a collider or a rigid body anywhere in the ghost's object tree counts as
        // touching.
        sighting.touchesAnything = ghost->object().componentBelow<engine::Collider>() != nullptr ||
                                   ghost->object().componentBelow<engine::Rigidbody>() != nullptr;
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(program.run(), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The summary is the last line printed. The search starts at size - 2 to step over the closing
    // newline: for "a\n{}\n", 5 characters long, it starts at index 3 and finds the newline at 1,
    // leaving "{}" and its newline to parse.
    const size_t lastLine = printed.rfind('\n', printed.size() - 2);
    return nlohmann::json::parse(
        lastLine == std::string::npos ? printed : printed.substr(lastLine + 1), nullptr, false);
}

TEST(GhostRun, TheBestRunsGhostDrivesBesideTheCarUnlessSwitchedOff) {
    TemporaryFolder data;
    Sighting none;
    // The first run starts from an empty folder and leaves the best replay that the later runs
    // need, so it must come before them and must succeed.
    const nlohmann::json first = driveDesert01(data, std::nullopt, 300, none);
    ASSERT_EQ(first.value("state", ""), "Succeeded");
    EXPECT_FALSE(none.seen) << "no best run yet, no ghost";
    // Read once, before the later runs, so the poses compared below stay those of the first run
    // even if the file is written again.
    const engine::ReplayReadResult best =
        engine::readReplayFile(data / "replays/desert01-best.replay");
    ASSERT_TRUE(best.replay) << best.error;
    ASSERT_FALSE(best.replay->poses.empty());

    struct Case {
        const char* what;
        std::optional<int> setting;
        bool ghost;
    };
    // The default case goes first because the second one stores 0 while using the same data
    // folder.
    const Case cases[] = {{"on by default", std::nullopt, true}, {"switched off", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sighting sighting;
        const nlohmann::json again = driveDesert01(data, c.setting, 300, sighting);
        EXPECT_EQ(sighting.seen, c.ghost);
        // The ghost drives the same run the autopilot drives again: beside the car.
        EXPECT_EQ(again["car_x"], first["car_x"]) << "the ghost changes nothing of the run";
        EXPECT_EQ(again["time"], first["time"]);
        if (!c.ghost) continue;
        EXPECT_GT(sighting.meshes, 3) << "the car's body and wheels";
        EXPECT_TRUE(sighting.allSeeThrough);
        EXPECT_FALSE(sighting.touchesAnything);
        const auto& poses = best.replay->poses;
        // Turns level time into a place in the pose list. With a poseInterval of 5, a level time
        // of 2.0 gives 100, then 20, and less one is 19.
        const double at = sighting.levelTime / 0.02 / best.replay->poseInterval - 1.0;
        // Early times can make the place negative, which must not be cast to size_t, so it is
        // raised to 0 first; late times stop at the last pose. The fraction is dropped, and the
        // tolerances below leave room for the distance between poses.
        const auto& near = poses[std::min(poses.size() - 1, size_t(std::max(0.0, at)))];
        EXPECT_NEAR(sighting.position.x, near.position.x, 1.5) << "on the best run's path";
        EXPECT_NEAR(sighting.position.y, near.position.y, 1.0);
    }
}

}  // namespace
