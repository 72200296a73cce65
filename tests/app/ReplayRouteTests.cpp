// A level run replays exactly however the player came to the level: through the
// splash and the menu, or by trying the level again. Each route is played in this
// process, as the menus would drive it, and its replay in a fresh one.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "support/AutopilotRun.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

using testing_support::ProgramRun;
using testing_support::runGame;
using testing_support::TemporaryFolder;

struct Route {
    const char* what;
    const char* start;
    long loadAtFrame;  // when the level is asked for, as a level button would
    bool reload;       // the level is loaded again instead of by name
};

// Plays `route` with the autopilot to the scorecard; returns the summary line.
nlohmann::json playRoute(const Route& route, const TemporaryFolder& data) {
    app::Options options = testing_support::autopilotRun(route.start, data.path());
    options.untilEnd = true;
    options.seconds = 180.0;
    options.assets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";
    options.record = data / "run.replay";
    app::Program program(options);
    program.onFrame([&](long frames) {
        if (frames != route.loadAtFrame) return;
        engine::SceneManager& scenes = *program.world().services().scenes;
        if (route.reload) {
            scenes.reload();
        } else {
            scenes.loadAsync("desert01");
        }
    });
    testing::internal::CaptureStdout();
    const int status = program.run();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    // The log goes to the same stream; the summary is the last line.
    const size_t lastLine = printed.rfind('\n', printed.size() - 2);
    return nlohmann::json::parse(
        lastLine == std::string::npos ? printed : printed.substr(lastLine + 1), nullptr, false);
}

TEST(ReplayRoute, ALevelReachedAnyWayReplaysToTheSameRunWithEveryCheckVerified) {
    const Route routes[] = {
        {"the menu, then the level by name", "menu", 40, false},
        {"the splash, the menu it opens, then the level", "splash", 150, false},
        {"a level tried again halfway", "desert01", 200, true},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        TemporaryFolder data;
        const nlohmann::json live = playRoute(route, data);
        ASSERT_EQ(live.value("state", ""), "Succeeded") << live.dump();

        const ProgramRun played = runGame({"--replay", data / "run.replay", "--headless",
                                           "--until-end", "--data-dir", data.path()});
        ASSERT_EQ(played.status, 0) << played.err;
        const nlohmann::json summary = played.summary();
        for (const char* field : {"scene", "state", "coins", "stars", "time", "car_x", "car_y"})
            EXPECT_EQ(summary[field], live[field]) << field;
        const nlohmann::json& replay = summary["replay"];
        // A check every second: a retry skips the fly-over and finishes in 17 s.
        EXPECT_GE(replay["checks"].get<int>(), 15);
        EXPECT_EQ(replay["verified"], replay["checks"]);
        EXPECT_EQ(replay["mismatches"], 0);
    }
}

}  // namespace
