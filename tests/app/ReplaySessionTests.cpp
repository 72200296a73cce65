// Replays through the program, as a player runs it: a level run is recorded, played
// back to the same summary with every state check verified, and a bad replay is
// refused with one line and status 2, leaving the saved progress as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/ReplayFile.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::runGame;
using testing_support::TemporaryFolder;

// Reads in binary mode, so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, just as an empty file does.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The unnamed stream is closed when the statement ends, so a
// program started next reads all the bytes.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every file under the data folder with its bytes: what a run must leave alone.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    // Keys are paths relative to the folder and the map sorts them, so two snapshots compare equal
    // whatever order the directory is walked in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Only regular files are kept, so a new empty directory would not show up as a difference.
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = readBytes(entry.path());
    }
    return files;
}

// Works on its own copy of the summary. A played-back run reports one field more than the live
// run, and without it the two must be equal.
nlohmann::json withoutReplay(nlohmann::json summary) {
    summary.erase("replay");
    return summary;
}

// One autopilot run of desert01 to the scorecard, recorded with --record.
class ReplaySession : public ::testing::Test {
protected:
    // The recording is made once and shared by the tests, which saves a full level run for each.
    // In return, no test may leave the shared folder changed: those that write use a folder of
    // their own. The folder is created first because the run's arguments need its path.
    static void SetUpTestSuite() {
        data = std::make_unique<TemporaryFolder>();
        recorded = std::make_unique<ProgramRun>(
            runGame({"--scene", "desert01", "--headless", "--autopilot", "--until-end",
                     "--data-dir", data->path(), "--record", *data / "run.replay"}));
    }
    static void TearDownTestSuite() {
        recorded.reset();
        data.reset();
    }
    // A fatal failure here skips the test's body, so a failed recording is reported with its error
    // output and not as a string of puzzling mismatches.
    void SetUp() override { ASSERT_EQ(recorded->status, 0) << recorded->err; }

    static fs::path recording() { return *data / "run.replay"; }
    // Decodes the file anew on each call, so a test may alter the result freely. An unreadable
    // recording throws at value().
    static engine::Replay recordedReplay() {
        return engine::readReplayFile(recording()).replay.value();
    }

    // Static because googletest builds a new fixture object for each test, while the recording has
    // to outlive them all.
    static std::unique_ptr<TemporaryFolder> data;
    static std::unique_ptr<ProgramRun> recorded;
};

std::unique_ptr<TemporaryFolder> ReplaySession::data;
std::unique_ptr<ProgramRun> ReplaySession::recorded;

TEST_F(ReplaySession, AnAutopilotRunPlaysBackToTheSameSummaryWithEveryCheckVerified) {
    const nlohmann::json original = recorded->summary();
    ASSERT_EQ(original["state"], "Succeeded");
    ASSERT_FALSE(original.contains("replay"));
    // The level run was kept in the data folder too, as the latest and the best.
    const std::string bytes = readBytes(recording());
    EXPECT_EQ(readBytes(*data / "replays/desert01-latest.replay"), bytes);
    EXPECT_EQ(readBytes(*data / "replays/desert01-best.replay"), bytes);
    // Scales the size to a minute of play, so the limit does not depend on the run's length: a 20
    // s run may take up to about 6,800 bytes.
    const double perMinute = double(bytes.size()) * 60.0 / original["time"].get<double>();
    EXPECT_LT(perMinute, 20 * 1024.0) << bytes.size() << " bytes";

    // Taken before the playback, which uses the same data folder as the recording, so coins, stars
    // or replays it saved would show in the comparison at the end.
    const auto before = snapshot(data->path());
    const ProgramRun played =
        runGame({"--replay", recording(), "--headless", "--until-end", "--data-dir", data->path()});
    ASSERT_EQ(played.status, 0) << played.err;
    const nlohmann::json summary = played.summary();
    EXPECT_EQ(withoutReplay(summary), original);
    const nlohmann::json& replay = summary["replay"];
    EXPECT_GE(replay["checks"].get<int>(), 20) << "a check every second of a 20 s run";
    // Verified must equal the number of checks, which zero checks would also satisfy; the minimum
    // above rules that out.
    EXPECT_EQ(replay["verified"], replay["checks"]);
    EXPECT_EQ(replay["mismatches"], 0);
    EXPECT_EQ(snapshot(data->path()), before)
        << "a replay earns no coins or stars and records no replay";
}

TEST_F(ReplaySession, AStateThatDiffersOrACheckNeverReachedIsReported) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the changes capture nothing.
        void (*change)(engine::Replay&);
        const char* message;
    };
    // Checks come once a second from 1 s on, so index 3 is the one at 4.00 s. The added check lies
    // 500 steps after the last, beyond the end of the run, so its checksum is never compared.
    const Case cases[] = {
        {"a checksum off by a bit", [](engine::Replay& r) { r.checks[3].checksum ^= 1; },
         "replay mismatch at 4.00 s: expected car state 0x"},
        {"a check after the end",
         [](engine::Replay& r) {
             r.checks.push_back({r.checks.back().step + 500, 1});
         },
         "the run ended before 1 of its checks"},
    };
    TemporaryFolder folder;
    for (const Case& c : cases) {
        engine::Replay replay = recordedReplay();
        c.change(replay);
        std::string error;
        // Writing the file anew gives it a checksum that fits the altered content. It is therefore
        // accepted and played, and the difference shows only during the run.
        ASSERT_TRUE(engine::writeReplayFile(folder / "off.replay", replay, error)) << error;
        const ProgramRun played =
            runGame({"--replay", folder / "off.replay", "--headless", "--data-dir", folder.path()});
        // Status 1 means the replay was played but did not match; a file refused before playing
        // gives 2. The summary is printed even so, with the mismatch counted.
        EXPECT_EQ(played.status, 1) << c.what;
        EXPECT_NE(played.err.find(c.message), std::string::npos) << c.what << ": " << played.err;
        EXPECT_EQ(played.summary()["replay"]["mismatches"], 1) << c.what;
    }
}

TEST_F(ReplaySession, AClumsyInputScriptPlaysBackTheSame) {
    // Brake at the start with the tilt held, then the throttle, a pause and a
    // pointer press: none of it what the autopilot would do.
    TemporaryFolder folder;
    std::ofstream(folder / "clumsy.json") << R"([
        {"t": 0, "axis": "Vertical", "value": -1},
        {"t": 0, "axis": "Horizontal", "value": 1},
        {"t": 2.5, "axis": "Vertical", "value": 1},
        {"t": 4, "key": "Left", "down": true},
        {"t": 5, "key": "Left", "down": false},
        {"t": 6, "pointer": "down", "x": 640, "y": 360},
        {"t": 6.1, "pointer": "up", "x": 640, "y": 360},
        {"t": 7, "axis": "Horizontal", "value": -0.5}])";
    // The live run keeps its progress in a subfolder, so the playback does not start from the
    // progress the live run saved. It stops after 12 s whether or not the level is finished.
    const ProgramRun clumsy = runGame({"--scene", "desert01", "--headless", "--seconds", "12",
                                       "--input-script", folder / "clumsy.json", "--data-dir",
                                       folder / "live", "--record", folder / "clumsy.replay"});
    ASSERT_EQ(clumsy.status, 0) << clumsy.err;
    const ProgramRun played =
        runGame({"--replay", folder / "clumsy.replay", "--headless", "--data-dir", folder.path()});
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(withoutReplay(played.summary()), clumsy.summary());
    EXPECT_EQ(played.summary()["replay"]["verified"], played.summary()["replay"]["checks"]);
    // At one check a second, 12 s give more than ten, so the equality above cannot hold merely
    // because nothing was checked.
    EXPECT_GT(played.summary()["replay"]["checks"].get<int>(), 10);
}

TEST_F(ReplaySession, ABenchmarkDrawsThePlaybackInAWindowAndPrintsItsFrameRate) {
    testing_support::ProgramCall call;
    // A window on a virtual display, and no sound card.
    call.wrapper = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"};
    // This assignment replaces the whole list, so it must stay ahead of the two additions.
    call.environment = testing_support::keepGlDriverLoaded();
    call.environment.push_back("ALSOFT_DRIVERS=null");
    call.environment.push_back("SDL_VIDEODRIVER=x11");
    TemporaryFolder folder;
    call.arguments = {"--replay",
                      recording().string(),
                      "--benchmark",
                      "--data-dir",
                      folder.path().string(),
                      "--width",
                      "640",
                      "--height",
                      "360"};
    const ProgramRun benchmark = testing_support::runProgram(call);
    ASSERT_EQ(benchmark.status, 0) << benchmark.err;
    // A window's log shares the output; the benchmark's line is the last.
    const std::string& out = benchmark.out;
    // The output ends in a line break, so the search starts one character before it. In
    // "log\n{}\n", of size 7, it starts at 5, finds the break at 3, and the line begins at 4. With
    // no earlier break, npos + 1 wraps to 0 and the whole output is taken.
    const size_t lastLine = out.rfind('\n', out.size() - 2);
    // With exceptions off, text that is not JSON gives a discarded value, which the next check
    // reports together with the output.
    const nlohmann::json line = nlohmann::json::parse(out.substr(lastLine + 1), nullptr, false);
    ASSERT_TRUE(line.is_object()) << out;
    // The count comes from the recording itself, so a frame skipped to keep up would fail here.
    EXPECT_EQ(line["frames"].get<uint64_t>(), recordedReplay().frameCount())
        << "every recorded frame drawn";
    EXPECT_GT(line["seconds"].get<double>(), 0.0);
    EXPECT_NEAR(line["fps"].get<double>(),
                line["frames"].get<double>() / line["seconds"].get<double>(), 1e-6);
    EXPECT_EQ(line["replay"]["mismatches"], 0) << "drawing fast changes nothing of the run";
}

TEST_F(ReplaySession, OnlyABetterFinishReplacesTheBestReplay) {
    TemporaryFolder folder;
    // The runs below overwrite replays, so they work on a copy and the shared folder stays as
    // recorded.
    fs::copy(data->path(), folder.path(), fs::copy_options::recursive);
    const std::string best = readBytes(folder / "replays/desert01-best.replay");
    // Given up after three seconds: the latest, never the best.
    const ProgramRun shortRun = runGame(
        {"--scene", "desert01", "--headless", "--seconds", "3", "--data-dir", folder.path()});
    ASSERT_EQ(shortRun.status, 0) << shortRun.err;
    // The first check shows that the short run was saved as the latest, the second that it did not
    // touch the best.
    EXPECT_NE(readBytes(folder / "replays/desert01-latest.replay"),
              readBytes(folder / "replays/desert01-best.replay"));
    EXPECT_EQ(readBytes(folder / "replays/desert01-best.replay"), best);
    // A damaged best is no reason to keep it: the next finish takes its place.
    writeBytes(folder / "replays/desert01-best.replay", "broken");
    const ProgramRun finish = runGame({"--scene", "desert01", "--headless", "--autopilot",
                                       "--until-end", "--data-dir", folder.path()});
    ASSERT_EQ(finish.status, 0) << finish.err;
    // The best now holds the same bytes as the run just finished, so the damaged file was replaced
    // and not merely skipped.
    EXPECT_EQ(readBytes(folder / "replays/desert01-best.replay"),
              readBytes(folder / "replays/desert01-latest.replay"));
}

TEST_F(ReplaySession, BadReplaysAreRefusedWithOneLineAndStatusTwo) {
    const std::string good = readBytes(recording());
    // Alters a fresh copy of the recording and encodes it again, so the file's checksum fits and
    // the refusal must come from the check of the altered value. The cases that edit raw bytes
    // leave the old checksum in place.
    auto changed = [&](auto change) {
        engine::Replay replay = recordedReplay();
        change(replay);
        return engine::encodeReplay(replay);
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"an unknown level", changed([](engine::Replay& r) { r.header.level = "desert99"; }),
         "'desert99', which is not a scene"},
        {"another level file", changed([](engine::Replay& r) { ++r.header.levelHash; }),
         "another version of 'desert01'"},
        {"another format version",
         [&] {
             std::string b = good;
             // Puts 3 where the format version is stored. The checksum no longer fits either, yet
             // the message must name the version, so the version has to be looked at first.
             b[4] = 3;
             return b;
         }(),
         "format version 3"},
        {"one byte changed",
         [&] {
             std::string b = good;
             // Flips a single bit in the middle of the file and leaves its length alone, so only
             // the checksum can give it away.
             b[good.size() / 2] ^= 4;
             return b;
         }(),
         "checksum does not match"},
        {"cut short", good.substr(0, good.size() - 40), "truncated"},
        {"a billion steps",
         changed([](engine::Replay& r) { r.runs.back().frames = 1'000'000'000; }), "absurd value"},
        {"a NaN axis", changed([](engine::Replay& r) {
             // NaN compares false with every number, so a range test that only asks whether a
             // value is too small or too large would let it through.
             r.runs.back().vertical = std::numeric_limits<float>::quiet_NaN();
         }),
         "absurd value"},
        {"no replay at all", "{\"not\": \"a replay\"}", "not a replay file"},
    };
    // The cases run against the shared progress itself; one comparison after the last of them
    // covers them all.
    const auto before = snapshot(data->path());
    TemporaryFolder folder;
    for (const Case& c : cases) {
        writeBytes(folder / "bad.replay", c.bytes);
        const ProgramRun run = runGame({"--replay", folder / "bad.replay", "--headless",
                                        "--until-end", "--data-dir", data->path()});
        // The refusal comes before any play: status 2, no summary on standard output, and exactly
        // one line of error.
        EXPECT_EQ(run.status, 2) << c.what << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.what << ": " << run.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
    }
    // A file that does not exist takes the same way out as a bad one, with status 2, but its
    // message says that it could not be opened.
    const ProgramRun missing =
        runGame({"--replay", folder / "nowhere.replay", "--headless", "--data-dir", data->path()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
    EXPECT_EQ(snapshot(data->path()), before) << "the saved progress is left alone";
}

}  // namespace
