// The Back key and the simulated SDK's overlay in the real program, as a player
// meets them: Escape asks before the game ends, pauses a level, and a click that
// closes an ad presses nothing under it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

using testing_support::ProgramRun;
using testing_support::runGame;
using testing_support::TemporaryFolder;

std::string escapeAt(double t) {
    return R"({"t":)" + std::to_string(t) + R"(,"key":"Escape","down":true},{"t":)" +
           std::to_string(t + 0.1) + R"(,"key":"Escape","down":false})";
}

std::string clickAt(double t, int x, int y) {
    const std::string at = R"(,"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}";
    return R"({"t":)" + std::to_string(t) + R"(,"pointer":"down")" + at + R"(,{"t":)" +
           std::to_string(t + 0.1) + R"(,"pointer":"up")" + at;
}

ProgramRun play(const TemporaryFolder& data, const std::vector<std::string>& events, int frames) {
    std::string script = "[";
    for (const std::string& event : events) script += (script.size() > 1 ? "," : "") + event;
    std::ofstream(data / "input.json") << script << "]";
    return runGame({"--headless", "--frames", std::to_string(frames), "--channel", "xiaomi",
                    "--data-dir", data.path(), "--input-script", data / "input.json"});
}

// On the exit question (1280 x 720): yes on the left, no on the right.
constexpr int kYesX = 520, kNoX = 760, kAnswerY = 426;
// The splash goes on at a click; the first level button of the menu.
constexpr int kLevelButtonX = 340, kLevelButtonY = 320;

TEST(BackKey, TheGameEndsOnlyWhenThePlayerSaysYes) {
    struct Case {
        const char* name;
        std::vector<std::string> events;
        bool ends;
    };
    const Case cases[] = {
        {"Escape on the splash asks", {escapeAt(1.0)}, false},
        {"Escape on the menu asks", {clickAt(0.5, 640, 360), escapeAt(2.0)}, false},
        {"no keeps the game", {escapeAt(1.0), clickAt(1.5, kNoX, kAnswerY)}, false},
        {"Escape on the question keeps the game", {escapeAt(1.0), escapeAt(1.5)}, false},
        {"yes ends it", {escapeAt(1.0), clickAt(1.5, kYesX, kAnswerY)}, true},
        {"yes from the menu",
         {clickAt(0.5, 640, 360), escapeAt(2.0), clickAt(2.5, kYesX, kAnswerY)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder data;
        const ProgramRun run = play(data, c.events, 120);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.summary()["frames"].get<int>() < 120, c.ends) << run.out;
    }
}

TEST(BackKey, EscapePausesALevelAndTheClickThatClosesTheAdKeepsItPaused) {
    TemporaryFolder data;
    // Escape comes once the count-down has shown the HUD (about 12 s in, with the menus).
    const std::vector<std::string> toThePause = {
        clickAt(0.5, 640, 360), clickAt(1.5, kLevelButtonX, kLevelButtonY), escapeAt(14.0),
        // The pause asks for an interstitial; this click on it lies over "resume".
        clickAt(15.0, 640, 360)};
    const ProgramRun paused = play(data, toThePause, 510);
    ASSERT_EQ(paused.status, 0) << paused.err;
    const auto summary = paused.summary();
    EXPECT_EQ(summary["scene"], "desert01");
    // The level's clock starts when it opens, a few frames after the click at 1.5 s.
    const double pausedAt = summary["time"].get<double>();
    EXPECT_NEAR(pausedAt, 14.0 - 1.5, 0.2) << "game time stood still";

    std::vector<std::string> resumed = toThePause;
    resumed.push_back(escapeAt(16.0));
    const ProgramRun running = play(data, resumed, 540);
    ASSERT_EQ(running.status, 0) << running.err;
    EXPECT_GT(running.summary()["time"].get<double>(), pausedAt + 0.5)
        << "Escape on the pause panel resumes";
}

}  // namespace
