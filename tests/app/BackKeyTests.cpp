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
// From the splash to the first level as a new player clicks through (1280 x 720): the
// splash, today's bonus, play, the car on show, the desert, its first level.
std::vector<std::string> clicksToTheFirstLevel() {
    struct Click {
        double t;
        int x, y;
    };
    constexpr Click kClicks[] = {{0.5, 640, 360}, {1.5, 397, 370}, {2.5, 640, 280},
                                 {3.5, 830, 560}, {4.5, 480, 380}, {5.5, 385, 273}};
    std::vector<std::string> events;
    for (const Click& click : kClicks) events.push_back(clickAt(click.t, click.x, click.y));
    return events;
}
constexpr double kLevelClicked = 5.5;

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
    // Escape comes once the count-down has shown the HUD, 12.5 s after the level's button.
    const double escape = kLevelClicked + 12.5;
    std::vector<std::string> toThePause = clicksToTheFirstLevel();
    toThePause.push_back(escapeAt(escape));
    // The pause asks for an interstitial; this click on it lies over "resume".
    toThePause.push_back(clickAt(escape + 1.0, 640, 360));
    const int pausedFrames = int((escape + 2.0) * 30);
    const ProgramRun paused = play(data, toThePause, pausedFrames);
    ASSERT_EQ(paused.status, 0) << paused.err;
    const auto summary = paused.summary();
    EXPECT_EQ(summary["scene"], "desert01");
    // The level's clock starts when it opens, a few frames after its button's click.
    const double pausedAt = summary["time"].get<double>();
    EXPECT_NEAR(pausedAt, escape - kLevelClicked, 0.3) << "game time stood still";

    std::vector<std::string> resumed = toThePause;
    resumed.push_back(escapeAt(escape + 2.0));
    const ProgramRun running = play(data, resumed, pausedFrames + 30);
    ASSERT_EQ(running.status, 0) << running.err;
    EXPECT_GT(running.summary()["time"].get<double>(), pausedAt + 0.5)
        << "Escape on the pause panel resumes";
}

}  // namespace
