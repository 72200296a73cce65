// Closing the game's window (the desktop's close, or the session asking the program
// to end, which reach the game as the same quit) saves the store and ends the run
// cleanly, with the summary line, as any other end of a run does.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/SavedKeys.h"
#include "engine/storage/SettingsStore.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

using testing_support::ProgramCall;
using testing_support::ProgramRun;
using testing_support::TemporaryFolder;

TEST(WindowClose, ClosingTheWindowSavesTheStoreAndQuitsCleanly) {
    TemporaryFolder data;
    {
        auto store = engine::SettingsStore::open(data / "settings.db");
        store->setInt(SavedKeys::WindowWidth, 960);
        store->setInt(SavedKeys::WindowHeight, 540);
    }
    ProgramCall call;
    call.arguments = {"--scene", "menu", "--seconds", "300", "--data-dir", data.path().string()};
    // The quit arrives while the menu runs, long after the window opened.
    call.wrapper = {
        "xvfb-run", "-a",   "-s", "-screen 0 1280x720x24", "timeout", "--preserve-status",
        "-s",       "TERM", "10"};
    call.environment = {"SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=null"};
    const std::vector<std::string> keep = testing_support::keepGlDriverLoaded();
    call.environment.insert(call.environment.end(), keep.begin(), keep.end());
    call.timeLimitSeconds = 120;
    const ProgramRun run = runProgram(call);

    ASSERT_EQ(run.status, 0) << run.err;
    // A window run logs to its standard output too; the summary is the last line.
    const size_t lastLine = run.out.rfind('\n', run.out.size() - 2);
    const nlohmann::json summary = nlohmann::json::parse(
        run.out.substr(lastLine == std::string::npos ? 0 : lastLine + 1), nullptr, false);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["scene"], "menu");
    EXPECT_LT(summary["frames"].get<long>(), 300 * 60) << "the close ended the run";
    auto store = engine::SettingsStore::open(data / "settings.db");
    EXPECT_EQ(store->getInt(SavedKeys::WindowWidth), 960) << "the window opened as left";
    EXPECT_EQ(store->getInt(SavedKeys::WindowHeight), 540);
    EXPECT_TRUE(store->hasKey(SavedKeys::WindowX)) << "and its corner was kept";
    EXPECT_TRUE(store->hasKey(SavedKeys::WindowY));
}

}  // namespace
