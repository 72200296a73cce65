// Watching a run again: the scorecard's "watch replay" plays the run just finished in
// place, shows that it is a replay, verifies it against the recording and keeps
// nothing of it; a playback's speed, pause and restart keys leave the run exact.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "app/ReplaySession.h"
#include "core/Gamecontroller.h"
#include "core/SavedKeys.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Replays.h"
#include "engine/platform/Platform.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"
#include "vehicle/PlayerCar.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runGame;
using testing_support::TemporaryFolder;

// Takes a snapshot of one folder: each entry is read whole, in binary, under its bare file name,
// so two snapshots are equal only if the same names hold the same bytes. Subfolders are not
// entered, and the folder has to exist, since directory_iterator throws when it cannot open it.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>()};
    }
    return files;
}

struct Progress {
    int purse = 0;
    int stars = 0;
    int collected = 0;
    // Lets one EXPECT_EQ compare purse, stars and collected coins together.
    bool operator==(const Progress&) const = default;
};

// A key that was never written reads as 0. The stars are those of desert01, so this only fits runs
// of that level.
Progress progressOf(const engine::SettingsStore& store) {
    return {store.getInt(SavedKeys::TotalCurrency, 0),
            store.getInt(SavedKeys::levelKey("desert01"), 0),
            store.getInt(SavedKeys::CollectedCoins, 0)};
}

// Null means "not yet" to the caller: the button is looked up only once its group, and everything
// above the group, is active. The button's own active flag is not consulted.
engine::SceneObject* shownWatchButton(engine::World& world) {
    engine::SceneObject* group = world.find("InGameUI/GameEndMenu/Panel/ButtonGroup");
    if (group == nullptr || !group->activeInHierarchy()) return nullptr;
    return world.find("InGameUI/GameEndMenu/Panel/ButtonGroup/WatchButton");
}

// The test is a small state machine run by the frame callback: wait for the scorecard, press the
// button, watch until the playback stops, then quit. Each call handles one stage, so every step
// has at least a frame to take effect. The results land in locals captured by reference and are
// judged after run() returns, while the program and its world are still alive.
TEST(WatchReplay, TheScorecardPlaysTheRunAgainVerifiedAndKeepsNothingOfIt) {
    TemporaryFolder data;
    app::Options options;
    options.scene = "desert01";
    options.headless = true;
    options.autopilot = true;
    options.seconds = 240.0;
    options.dataDir = data.path();
    options.assets = fs::path(SIDESTUNT_SOURCE_DIR) / "assets";
    // This is static, so a value left by an earlier test in the same process would otherwise carry
    // into this run.
    Gamecontroller::LastPlayedLevel.clear();
    app::Program program(options);
    engine::World& world = program.world();
    // Remembered before the run because the world's store service may point elsewhere during a
    // playback. Progress is read through this pointer throughout, and at the end the service must
    // point to it again.
    engine::SettingsStore* liveStore = world.services().store;

    enum class Stage { Driving, Pressed, Watching, Back };
    Stage stage = Stage::Driving;
    Progress before;
    std::map<std::string, std::string> replaysBefore;
    std::string badgeWhileWatching;
    bool replayReachedTheFinish = false;
    int verified = -1, mismatches = -1;
    program.onFrame([&](long) {
        // An ASSERT in here leaves only this callback, not the test. The run would go on and the
        // callback be entered again next frame, which is why the stage is asserted once more after
        // the run.
        auto* session = dynamic_cast<app::ReplaySession*>(world.services().replays);
        ASSERT_NE(session, nullptr);
        switch (stage) {
            case Stage::Driving: {
                engine::SceneObject* watch = shownWatchButton(world);
                if (watch == nullptr) return;
                // Taken with the scorecard up and before the press, so any later difference comes
                // from the playback.
                before = progressOf(*liveStore);
                // Pressed as a keyboard player presses it: selected, then Enter.
                world.findComponent<engine::EventSystem>()->setSelected(watch);
                world.services().input->push(engine::InputEvent::keyDown(engine::Key::Enter));
                stage = Stage::Pressed;
                return;
            }
            case Stage::Pressed:
                ASSERT_TRUE(session->view().playing) << "the press starts the playback";
                // The run pressed away from is kept as the latest, before the playback.
                replaysBefore = filesIn(data / "replays");
                stage = Stage::Watching;
                return;
            case Stage::Watching:
                // The badge text is overwritten on each playing frame and the finish flag is never
                // cleared, so one frame in the Succeeded state is enough. A missing badge or car
                // is passed over here and shows up as a failed check at the end.
                if (session->view().playing) {
                    if (const auto* badge = world.find("InGameUI/ReplayBadge/Panel/Label"))
                        badgeWhileWatching = badge->component<engine::Text>()->text;
                    const PlayerCar* car = findPlayerCar(world);
                    if (car != nullptr && car->lifeState() == PlayerStates::Succeeded)
                        replayReachedTheFinish = true;
                    return;
                }
                // Read on the first frame after the playback stops. Both counts start at -1, which
                // fails either check below, so a run that never gets here cannot pass for one
                // without mismatches.
                verified = session->verifiedChecks();
                mismatches = session->mismatches();
                stage = Stage::Back;
                return;
            case Stage::Back:
                world.services().platform->requestQuit();
                return;
        }
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(program.run(), 0);
    testing::internal::GetCapturedStdout();

    ASSERT_EQ(stage, Stage::Back) << "the scorecard showed a watch button and the replay ended";
    EXPECT_EQ(badgeWhileWatching, "回放");
    EXPECT_TRUE(replayReachedTheFinish) << "the replay drives the run to its finish again";
    EXPECT_GT(verified, 10) << "a second's check for every second of the run";
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(world.services().store, liveStore) << "back on the saved progress";
    EXPECT_EQ(progressOf(*liveStore), before) << "no coins, stars or unlocks from a replay";
    EXPECT_EQ(filesIn(data / "replays"), replaysBefore) << "no new latest or best replay";
    EXPECT_NE(shownWatchButton(world), nullptr) << "the scorecard again, as the run ended on it";
    EXPECT_FALSE(world.findByPath("InGameUI/ReplayBadge/Panel")->activeSelf());
}

// The keys of a playback, fed by a script, each leave the recorded run exact.
TEST(WatchReplay, SpeedPauseAndRestartKeysKeepEveryCheckVerified) {
    TemporaryFolder data;
    const fs::path recording = data / "run.replay";
    const auto recorded =
        runGame({"--scene", "desert01", "--headless", "--autopilot", "--until-end", "--data-dir",
                 data.path(), "--record", recording});
    ASSERT_EQ(recorded.status, 0);
    // The yardstick for the cases below: a playback that skips ahead draws fewer frames than this,
    // one that pauses or repeats does not.
    const int recordedFrames = recorded.summary()["frames"];
    struct Case {
        const char* what;
        nlohmann::json script;
        bool fewerDrawnFrames;  // faster than recorded, or slower
    };
    // The script's clock runs on through a pause, or the key that resumes would never come. Paused
    // from 3 to 9, the playback takes six seconds longer than the run. In the last case two
    // seconds at 2x gain about two seconds, but the restart at 8 costs all eight already spent, so
    // it ends up longer too.
    const Case cases[] = {
        {"4x, then 2x, then normal",
         {{{"t", 1.0}, {"key", "4"}}, {{"t", 9.0}, {"key", "2"}}, {{"t", 14.0}, {"key", "1"}}},
         true},
        {"paused and played on at 4x",
         {{{"t", 3.0}, {"key", "P"}}, {{"t", 4.5}, {"key", "Space"}}, {{"t", 5.0}, {"key", "4"}}},
         true},
        {"paused for a while", {{{"t", 3.0}, {"key", "P"}}, {{"t", 9.0}, {"key", "P"}}}, false},
        {"started again half way",
         {{{"t", 2.0}, {"key", "2"}}, {{"t", 4.0}, {"key", "1"}}, {{"t", 8.0}, {"key", "R"}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path script = data / "keys.json";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the program starts. Each case overwrites the last one's file.
        std::ofstream(script) << c.script.dump();
        const auto played =
            runGame({"--replay", recording, "--headless", "--until-end", "--input-script", script});
        ASSERT_EQ(played.status, 0) << played.err;
        const nlohmann::json replay = played.summary()["replay"];
        EXPECT_EQ(replay["mismatches"], 0);
        // Every check in the recording has to be reached and matched. The lower bound on the next
        // line keeps 0 == 0 from passing.
        EXPECT_EQ(replay["verified"], replay["checks"]);
        EXPECT_GT(replay["checks"].get<int>(), 10);
        // Compares two truths: where the flag is false, the playback must draw at least as many
        // frames as the recording.
        EXPECT_EQ(played.summary()["frames"].get<int>() < recordedFrames, c.fewerDrawnFrames);
    }
}

TEST(WatchReplay, EscapeLeavesACommandLinePlaybackEarly) {
    TemporaryFolder data;
    const fs::path recording = data / "run.replay";
    ASSERT_EQ(runGame({"--scene", "desert01", "--headless", "--autopilot", "--until-end",
                       "--data-dir", data.path(), "--record", recording})
                  .status,
              0);
    const fs::path script = data / "keys.json";
    std::ofstream(script) << R"([{"t": 2.0, "key": "Escape"}])";
    const auto played =
        runGame({"--replay", recording, "--headless", "--until-end", "--input-script", script});
    ASSERT_EQ(played.status, 0) << played.err;
    const nlohmann::json summary = played.summary();
    EXPECT_LT(summary["frames"].get<int>(), 80) << "ended at the Escape, two seconds in";
    // Verified is not compared with checks here, because the playback stops before the recording
    // does.
    EXPECT_EQ(summary["replay"]["mismatches"], 0);
}

}  // namespace
