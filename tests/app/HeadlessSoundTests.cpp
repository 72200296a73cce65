// What a run does with sound: a headless run opens nothing of the sound library
// unless it writes the mix, and then only the memory mixer; a window never starts
// JACK, whose stale lock once hung the game; a paused headless run still ends, and
// its sound file holds the run's length and no more.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/SoundFile.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

using testing_support::ProgramCall;
using testing_support::ProgramRun;
using testing_support::runProgram;
using testing_support::TemporaryFolder;

// The back-ends OpenAL tried to start, whether they came up or not, from its own
// log; none when the library never started.
std::set<std::string> triedBackends(const std::filesystem::path& log) {
    std::set<std::string> tried;
    std::ifstream file(log);
    const std::string mark = "backend \"";
    for (std::string line; std::getline(file, line);) {
        const size_t at = line.find(mark);
        if (at == std::string::npos || line.find("alc_initconfig") == std::string::npos) continue;
        const size_t from = at + mark.size();
        tried.insert(line.substr(from, line.find('"', from) - from));
    }
    return tried;
}

TEST(HeadlessSound, OnlyTheBackEndsARunNeedsEverStart) {
    struct Case {
        const char* what;
        bool window;
        bool writesTheMix;
        const char* userDrivers;  // what the machine's environment asks OpenAL for
        std::set<std::string> tried;
    };
    const Case cases[] = {
        {"headless", false, false, "jack,pulse,alsa", {}},
        {"headless writing the mix", false, true, "jack,pulse,alsa", {"null"}},
        {"window", true, false, "jack,null", {"null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        const std::filesystem::path log = folder.path() / "openal.log";
        ProgramCall call;
        call.arguments = {"--frames", "10", "--data-dir", (folder.path() / "data").string()};
        if (!c.window) call.arguments.push_back("--headless");
        if (c.writesTheMix) {
            call.arguments.push_back("--audio-out");
            call.arguments.push_back((folder.path() / "mix.wav").string());
        }
        call.environment = {"ALSOFT_LOGLEVEL=3", "ALSOFT_LOGFILE=" + log.string(),
                            std::string("ALSOFT_DRIVERS=") + c.userDrivers};
        if (c.window) {
            call.wrapper = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"};
            call.environment.push_back("SDL_VIDEODRIVER=x11");
            const std::vector<std::string> keep = testing_support::keepGlDriverLoaded();
            call.environment.insert(call.environment.end(), keep.begin(), keep.end());
        }
        call.timeLimitSeconds = 120;
        const ProgramRun run = runProgram(call);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(triedBackends(log), c.tried);
        if (c.tried.empty()) {
            EXPECT_FALSE(std::filesystem::exists(log)) << "the sound library was never touched";
        }
    }
}

// The level's pause button, pressed once the count-down has shown the HUD.
constexpr const char* kPressPause = R"([
    {"t": 12.0, "pointer": "down", "x": 1214, "y": 62},
    {"t": 12.1, "pointer": "up", "x": 1214, "y": 62}])";

TEST(HeadlessSound, APausedRunEndsAfterItsSecondsWithThatMuchSound) {
    TemporaryFolder folder;
    const std::filesystem::path script = folder.path() / "pause.json";
    std::ofstream(script) << kPressPause;
    const std::filesystem::path mix = folder.path() / "mix.wav";
    ProgramCall call;
    call.arguments = {"--headless",
                      "--scene",
                      "desert01",
                      "--seconds",
                      "15",
                      "--input-script",
                      script.string(),
                      "--audio-out",
                      mix.string(),
                      "--data-dir",
                      (folder.path() / "data").string()};
    call.timeLimitSeconds = 120;
    const ProgramRun run = runProgram(call);
    ASSERT_EQ(run.status, 0) << "a paused run must still end\n" << run.err;
    const auto summary = run.summary();
    EXPECT_EQ(summary["frames"], 15 * 30);
    EXPECT_LT(summary["time"].get<double>(), 13.0) << "game time stood still from the pause";

    const engine::SoundData sound = engine::readSoundFile(mix);
    ASSERT_EQ(sound.error, "");
    EXPECT_EQ(sound.frames(), size_t(15 * sound.sampleRate)) << "the run's length of sound";
}

}  // namespace
