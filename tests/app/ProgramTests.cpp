// The program as a player or a build script runs it: headless runs, the summary
// line, refused scenes and file validation.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

using testing_support::ProgramRun;
using testing_support::runGame;
using testing_support::runProgram;
using testing_support::TemporaryFolder;

// Counts line breaks on standard output, so a stray log line there fails the test just as a
// missing summary does.
TEST(Program, AHeadlessRunPrintsOneSummaryLine) {
    TemporaryFolder data;
    const ProgramRun run = runGame({"--headless", "--frames", "30", "--data-dir", data.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    const auto summary = run.summary();
    EXPECT_EQ(summary["frames"], 30);
    // The game time comes from the frame count and not from the wall clock, so the sum holds on a
    // slow machine too.
    EXPECT_NEAR(summary["time"].get<double>(), 1.0, 1e-4) << "30 frames of 1/30 s";
    EXPECT_TRUE(summary["scene"].is_string());
    EXPECT_TRUE(std::filesystem::exists(data / "settings.db")) << "progress lives in --data-dir";
}

// Scripts compare summary lines of runs word for word, so the start-up times (which
// differ on every run) are there only when the environment asks for them. Given the
// launch time, the clock counts from it, which is before main().
TEST(Program, TheStartupClockJoinsTheSummaryOnlyWhenAsked) {
    // The folder is a parameter so that each run starts from empty progress; the runs then differ
    // only in the environment and the path, and their summaries can be compared.
    const auto arguments = [](const TemporaryFolder& data) {
        return std::vector<std::string>{"--headless", "--scene",    "desert01", "--frames",
                                        "3",          "--data-dir", data.path()};
    };
    TemporaryFolder plainData;
    const ProgramRun plain = runGame(arguments(plainData));
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_FALSE(plain.summary().contains("startup_ms")) << plain.out;
    EXPECT_FALSE(plain.summary().contains("startup_main_ms")) << plain.out;

    // Taken before the child process starts, in nanoseconds since the epoch, so it lies earlier
    // than the child's main().
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // "1" only switches the clock on, while the long number also gives it a launch time to count
    // from.
    for (const std::string& clock : {std::string("1"), std::to_string(sinceEpoch.count())}) {
        SCOPED_TRACE("SIDESTUNT_STARTUP_CLOCK=" + clock);
        TemporaryFolder timedData;
        testing_support::ProgramCall call;
        call.arguments = arguments(timedData);
        call.environment = {"SIDESTUNT_STARTUP_CLOCK=" + clock};
        const ProgramRun timed = runProgram(call);
        ASSERT_EQ(timed.status, 0) << timed.err;
        auto summary = timed.summary();
        ASSERT_TRUE(summary.contains("startup_ms")) << timed.out;
        ASSERT_TRUE(summary.contains("startup_main_ms")) << timed.out;
        const double fromMain = summary["startup_main_ms"].get<double>();
        EXPECT_GT(fromMain, 0.0);
        // Without a launch time both figures count from main() and are equal. With one, startup_ms
        // also includes the time between the launch and main(), so it must be the larger.
        if (clock == "1") {
            EXPECT_EQ(summary["startup_ms"].get<double>(), fromMain);
        } else {
            EXPECT_GT(summary["startup_ms"].get<double>(), fromMain);
        }
        // With the two clock fields removed, the rest must equal the run without the clock, field
        // for field.
        summary.erase("startup_ms");
        summary.erase("startup_main_ms");
        EXPECT_EQ(summary, plain.summary()) << "the clock changes nothing else of the run";
    }
}

// The scene's name is refused with an error on standard error that also tells the player which
// names would work.
TEST(Program, AnUnknownSceneListsTheKnownOnesAndFails) {
    TemporaryFolder data;
    const ProgramRun run = runGame({"--headless", "--scene", "nowhere", "--data-dir", data.path()});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("Known scenes"), std::string::npos) << run.err;
}

TEST(Program, ValidationPrintsEveryErrorAndFailsOnAny) {
    TemporaryFolder folder;
    // Two separate mistakes, one of them in a nested child, show that checking goes on after the
    // first. The unnamed stream closes at the end of this statement, so the file is complete
    // before the program reads it.
    std::ofstream(folder / "broken.json") << R"({"objects": [
        {"name": "Level", "children": [{"name": "Ramp", "components": [{"type": "NoSuchPart"}]}]},
        {"template": "NoSuchTemplate"}]})";
    const ProgramRun bad = runGame({"--validate", folder / "broken.json"});
    EXPECT_NE(bad.status, 0);
    // The error names the object by its parents' names joined with slashes, here the Ramp inside
    // the Level.
    EXPECT_NE(bad.out.find("broken.json: Level/Ramp: NoSuchPart"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("NoSuchTemplate"), std::string::npos) << bad.out;

    // A scene from the game's own assets must pass, or a validator that refused everything would
    // satisfy the checks above.
    const ProgramRun good =
        runGame({"--validate", std::string(SIDESTUNT_SOURCE_DIR) + "/assets/scenes/splash.json"});
    EXPECT_EQ(good.status, 0) << good.out;
}

}  // namespace
