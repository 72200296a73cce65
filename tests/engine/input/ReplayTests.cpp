// Replays: a run's input kept frame by frame and fed back bit for bit, and the file
// that holds it, which refuses anything damaged, cut short or absurd with a message.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ReplayFile.h"
#include "engine/input/ReplayPlayer.h"
#include "engine/input/ReplayRecorder.h"
#include "support/HeadlessWorld.h"
#include "support/TemporaryFolder.h"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::Replay;

// Gives the axes that change every frame, like the autopilot's tilt in the air.
class Wobble : public engine::InputDriver {
public:
    // The count goes up before it is used, so the first call works with 1. The sine gives
    // fractions whose exact bits matter to the replay, and the vertical value switches in blocks:
    // 1 for calls 1 to 19, -0.25 for 20 to 39, then 1 again from 40.
    void drive(engine::World&, float& horizontal, float& vertical) override {
        horizontal = std::sin(float(++frame) * 0.37f) * 0.8f;
        vertical = frame % 40 < 20 ? 1.0f : -0.25f;
    }
    // The only state, so every new Wobble gives the same sequence from its start.
    int frame = 0;
};

// What a game could read after one frame. The axes are kept as raw bits, so the comparison tells
// -0 from 0 and does not let a rounding pass.
struct Sample {
    uint32_t horizontal, vertical;
    bool right, pointer;
    float pointerX;
    bool operator==(const Sample&) const = default;
};

// Asks through the same calls that game code uses, so a replay is judged by what the game would
// see and not by what was stored.
Sample sample(const engine::Input& input) {
    return {std::bit_cast<uint32_t>(input.axis("Horizontal")),
            std::bit_cast<uint32_t>(input.axis("Vertical")), input.key(Key::Right),
            input.pointerHeld(), input.pointerPosition().x};
}

// Every source of input at once: keys, the pointer, script axes, a driver.
std::vector<Sample> recordMixedRun(engine::ReplayRecorder& recorder) {
    testing_support::HeadlessWorld live;
    engine::Input input(live.world);
    live.world.addSystem(input);
    Wobble wobble;
    input.setDriver(&wobble);
    // The recorder belongs to the caller and outlives the world and input of this function, so its
    // replay can still be read after they are gone.
    input.setRecorder(&recorder);
    InputEvent brake;
    brake.type = InputEvent::Type::Axis;
    brake.axis = "Vertical";
    brake.value = -1.0f;
    // Scheduled once with no later event to end it, so the script's axis is a further source
    // beside the driver from half a second on.
    input.schedule(0.5, brake);
    std::vector<Sample> seen;
    for (int frame = 0; frame < 90; ++frame) {
        // Events are pushed before the frame runs, so a press at frame 10 is already part of
        // sample 10. The pointer goes down and up in neighbouring frames to catch a replay that is
        // one frame off.
        if (frame == 10) input.push(InputEvent::keyDown(Key::Right));
        if (frame == 30) input.push(InputEvent::keyUp(Key::Right));
        if (frame == 40) input.push(InputEvent::pointerDown({120.5f, 40.0f}));
        if (frame == 41) input.push(InputEvent::pointerUp({121.5f, 41.0f}));
        live.frames(1);
        seen.push_back(sample(input));
    }
    return seen;
}

TEST(ReplayInput, PlaybackFeedsTheRecordedInputBitForBitAndIgnoresLiveInput) {
    engine::ReplayRecorder recorder({"1.0", "a test", 0, 0, {}, 1, ""});
    const std::vector<Sample> recorded = recordMixedRun(recorder);
    // The replay goes through its file format and back before it is played, so the bit-for-bit
    // check covers encoding and decoding too. If decoding refused it, value() would throw and fail
    // the test here.
    const Replay replay =
        engine::decodeReplay(engine::encodeReplay(recorder.replay())).replay.value();
    // One recorded frame per sample. The playback loop runs for that many frames and finishes the
    // replay exactly, so a mismatch has to stop the test here.
    ASSERT_EQ(replay.frameCount(), recorded.size());

    testing_support::HeadlessWorld again;
    engine::Input input(again.world);
    again.world.addSystem(input);
    engine::ReplayPlayer player(replay);
    input.setFeed(&player);
    Wobble stray;
    // A second driver that changes the axes on every call is attached on purpose. While a feed is
    // set, it must leave no mark on the samples.
    input.setDriver(&stray);
    std::vector<Sample> played;
    for (size_t frame = 0; frame < recorded.size(); ++frame) {
        // A player at the keyboard during a replay changes nothing.
        if (frame == 5) input.push(InputEvent::keyDown(Key::Left));
        again.frames(1);
        played.push_back(sample(input));
    }
    EXPECT_EQ(played, recorded);
    EXPECT_TRUE(player.finished());
}

TEST(ReplayInput, HeldInputMakesOneRunWithoutAllocatingPerFrame) {
    engine::ReplayRecorder recorder({});
    const std::vector<InputEvent> none;
    // At 30 frames a second, 1800 frames make 60 seconds. Each frame equals the one before it, so
    // the recorder must raise the count of a single run and not add a new one.
    for (int frame = 0; frame < 1800; ++frame) recorder.recordFrame(none, 0.0f, 1.0f, 1 / 30.0f);
    ASSERT_EQ(recorder.replay().runs.size(), 1u);
    EXPECT_EQ(recorder.replay().runs[0].frames, 1800u);
    EXPECT_LT(engine::encodeReplay(recorder.replay()).size(), 100u)
        << "a minute of held throttle is a few bytes";
}

// The common starting point of the file tests, with values that are easily lost on the way: a
// negative zero, a frame time that differs from the others, events on keys and on the pointer, and
// a 64-bit checksum. Tests that spoil a field rely on the positions used here, such as the third
// run having no events and the first having one.
Replay sampleReplay() {
    Replay replay;
    replay.header = {
        "1.0", "desert01", 0x1234, 2, {1, 0, 3}, 99, R"({"LastPlayedLevel":"desert01"})"};
    replay.result = {true, 3, 1150};
    replay.runs.push_back({-0.0f, 1.0f, 1 / 30.0f, 3, {InputEvent::keyDown(Key::Escape)}});
    replay.runs.push_back({0.25f,
                           1.0f,
                           1 / 30.0f,
                           1,
                           {InputEvent::pointerDown({3.5f, 4.5f}), InputEvent::keyUp(Key::F12)}});
    replay.runs.push_back({0.0f, -1.0f, 0.017f, 200, {}});
    replay.checks = {{50, 0xdeadbeefcafef00dull}, {100, 7}};
    replay.poseInterval = 5;
    replay.poses = {{{1.5f, -2.0f, 0.0f}, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)},
                    {{3.25f, 0.5f, 0.0f}, glm::angleAxis(0.7f, engine::Vec3(0.0f, 0.0f, 1.0f))}};
    return replay;
}

// Puts the length and checksum right again after a change, as a forger would, so
// that the reader's own checks of the contents are what refuse it.
std::string resealed(std::string bytes) {
    // The length counts the whole file, its own four bytes and the hash included. It is stored
    // from byte 6, lowest byte first, so a size of 300 becomes 2c 01 00 00. The text must hold at
    // least 18 bytes, 10 for the lead and 8 for the hash.
    const auto length = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) bytes[size_t(6 + i)] = char((length >> (8 * i)) & 0xff);
    // Everything except the last 8 bytes is hashed, which includes the length. The length
    // therefore has to be written first, or the hash would be out of date at once.
    const uint64_t hash = engine::replayHash(std::string_view(bytes).substr(0, bytes.size() - 8));
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + size_t(i)] = char((hash >> (8 * i)) & 0xff);
    return bytes;
}

// Where the carried state starts: after the lead, the two texts (one length byte
// each, short as they are), the level hash, the car, the upgrades and the seed.
struct ReplayHeaderSize {
    // For the sample replay this gives 10 + 1 + 3 + 1 + 8 + 8 + 4 + 1 + 12 + 8 = 56: "1.0" takes 3
    // bytes, "desert01" takes 8 and three upgrade steps take 12. A change in the order or width of
    // the header fields has to be repeated here.
    explicit ReplayHeaderSize(const engine::ReplayHeader& header)
        : carriedStateAt(10 + 1 + header.gameVersion.size() + 1 + header.level.size() + 8 + 4 + 1 +
                         4 * header.upgradeSteps.size() + 8) {}
    size_t carriedStateAt;
};

TEST(ReplayFile, KeepsEveryFieldThroughAFile) {
    testing_support::TemporaryFolder folder;
    const Replay written = sampleReplay();
    std::string error;
    // The folder "deep" does not exist yet, so the writer has to create it.
    ASSERT_TRUE(engine::writeReplayFile(folder / "deep/run.replay", written, error)) << error;
    // No partly written file may be left next to the finished one after a successful write.
    EXPECT_FALSE(std::filesystem::exists(folder / "deep/run.replay.partial"));
    const engine::ReplayReadResult read = engine::readReplayFile(folder / "deep/run.replay");
    ASSERT_TRUE(read.replay) << read.error;
    const Replay& back = *read.replay;
    EXPECT_EQ(back.header.level, "desert01");
    EXPECT_EQ(back.header.upgradeSteps, (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(back.header.seed, 99u);
    EXPECT_EQ(back.header.carIndex, 2);
    EXPECT_TRUE(back.result.finished);
    EXPECT_EQ(back.result.finishStep, 1150u);
    ASSERT_EQ(back.runs.size(), 3u);
    // Comparing with == would not do, since -0 and 0 are equal as numbers. Only the sign bit shows
    // the difference.
    EXPECT_TRUE(std::signbit(back.runs[0].horizontal)) << "-0 stays -0";
    EXPECT_EQ(back.runs[1].events[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(back.runs[1].events[0].position.y, 4.5f);
    EXPECT_EQ(back.runs[1].events[1].key, Key::F12);
    EXPECT_EQ(back.runs[2].frameTime, 0.017f);
    EXPECT_EQ(back.runs[2].frames, 200u);
    EXPECT_EQ(back.checks[1].step, 100u);
    EXPECT_EQ(back.checks[0].checksum, 0xdeadbeefcafef00dull);
    EXPECT_EQ(back.header.carriedState, written.header.carriedState);
    EXPECT_EQ(back.poseInterval, 5u);
    ASSERT_EQ(back.poses.size(), 2u);
    // Positions must come back exactly, unlike the rotations, which are rounded in the file.
    EXPECT_EQ(back.poses[1].position, written.poses[1].position);
    // Rotations are kept to 1/32767 of each part: far below what a ghost shows.
    EXPECT_GT(std::fabs(glm::dot(back.poses[1].rotation, written.poses[1].rotation)), 0.99999f);
}

// A file of the first format, before the carried state and the poses: the sample
// without them, its version set back and the bytes the first format lacks taken out.
std::string firstFormatFile(Replay replay) {
    // Emptied before encoding, so that the carried state takes up just its length byte and the
    // poses just their count. The fixed numbers of bytes cut out below hold only in that case.
    replay.header.carriedState.clear();
    replay.poses.clear();
    std::string bytes = engine::encodeReplay(replay);
    const ReplayHeaderSize size{replay.header};
    // Byte 56 for the sample. The offset does not depend on the carried state itself, only on what
    // stands before it.
    bytes.erase(size.carriedStateAt, 1);
    bytes.erase(bytes.size() - 8 - 2, 2);  // no pose interval, no poses
    // Byte 4 holds the format version. The length and hash no longer fit after these edits, so the
    // result must go through resealed before it can be read.
    bytes[4] = 1;
    return bytes;
}

TEST(ReplayFile, AFileOfTheFirstFormatStillReads) {
    const engine::ReplayReadResult read =
        engine::decodeReplay(resealed(firstFormatFile(sampleReplay())));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->runs.size(), 3u);
    EXPECT_EQ(read.replay->checks.size(), 2u);
    EXPECT_TRUE(read.replay->header.carriedState.empty());
    EXPECT_TRUE(read.replay->poses.empty()) << "an old file has no ghost";
}

TEST(ReplayFile, RefusesBadFilesSayingWhatIsWrong) {
    const std::string good = engine::encodeReplay(sampleReplay());
    // Changes the replay before it is encoded, so the length and hash are right for the spoiled
    // content and only the check of the value itself can refuse it. The replay is taken by value,
    // which leaves the caller's untouched.
    auto changed = [](Replay replay, auto change) {
        change(replay);
        return engine::encodeReplay(replay);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::string bytes;
        // Only a part of the error that must occur somewhere in it, so the rest of the wording is
        // free to change.
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "truncated"},
        {"text", "this is not a replay at all", "not a replay"},
        {"cut short", good.substr(0, good.size() / 2), "truncated"},
        {"longer", good + "x", "after the end"},
        {"one byte changed",
         [&] {
             std::string b = good;
             // Flips one bit inside the level name, which turns "desert01" into "deserd01". That
             // is still a plausible text, so only the checksum can tell. The bytes are
             // deliberately not sealed again.
             b[20] ^= 0x10;
             return b;
         }(),
         "checksum"},
        {"another version",
         [&] {
             std::string b = good;
             // Not sealed again either, and still the version has to be named. The reader must
             // therefore report an unknown version before it complains about the checksum.
             b[4] = 9;
             return b;
         }(),
         "version 9"},
        {"a billion frames",
         changed(sampleReplay(), [](Replay& r) { r.runs[2].frames = 1'000'000'000; }),
         "absurd value"},
        {"NaN axis", changed(sampleReplay(), [&](Replay& r) { r.runs[1].horizontal = nan; }),
         "absurd value"},
        {"huge axis", changed(sampleReplay(), [](Replay& r) { r.runs[1].vertical = 1e9f; }),
         "absurd value"},
        {"endless frame", changed(sampleReplay(), [](Replay& r) { r.runs[0].frameTime = 5.0f; }),
         "absurd value"},
        {"pointer off screen",
         changed(sampleReplay(), [&](Replay& r) { r.runs[1].events[0].position.x = nan; }),
         "absurd value"},
        {"four stars", changed(sampleReplay(), [](Replay& r) { r.result.stars = 4; }),
         "absurd value"},
        {"no level", changed(sampleReplay(), [](Replay& r) { r.header.level.clear(); }),
         "no level"},
        {"unknown event",
         [&] {
             std::string b = changed(sampleReplay(), [](Replay& r) {
                 // Axis values are kept in the runs themselves, so a replay has no place for an
                 // event of this type. The encoder writes it all the same, and the reader has to
                 // turn it down.
                 r.runs[0].events[0].type = InputEvent::Type::Axis;
             });
             return b;
         }(),
         "event of kind"},
        {"a pose off any level",
         changed(sampleReplay(), [&](Replay& r) { r.poses[0].position.y = nan; }), "absurd value"},
        {"poses with no interval", resealed([&] {
             // This edit is made in the encoded bytes, so the result is sealed again, or the
             // checksum would refuse it before the interval is looked at.
             std::string b = good;
             // The interval byte before the pose count: 2 poses of 20 bytes, then the hash.
             b[b.size() - 8 - 40 - 2] = 0;
             return b;
         }()),
         "absurd value"},
        {"resealed cut", resealed(good.substr(0, good.size() - 12) + std::string(8, '\0')),
         "damaged"},
    };
    for (const Case& c : cases) {
        const engine::ReplayReadResult read = engine::decodeReplay(c.bytes);
        EXPECT_FALSE(read.replay) << c.what;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.what << ": " << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.what << ": one line";
    }
}

// A deterministic stand-in for the fuzzer: every single-byte change and every cut
// of a real file, sealed again so that the parser itself has to cope, either reads
// as values within bounds or is refused with a message; nothing crashes or hangs.
TEST(ReplayFile, SurvivesEveryByteChangedAndEveryCut) {
    const std::string good = engine::encodeReplay(sampleReplay());
    const unsigned char patterns[] = {0x00, 0xff, 0x80, 0x7f, 0x01};
    size_t refused = 0, read = 0;
    // Sorts each input into one of two permitted outcomes. A refusal must carry a message. A
    // replay that is returned must stay within the frame limit, have finite axes and hold no axis
    // events, whatever bytes it came from.
    auto judge = [&](const std::string& bytes) {
        const engine::ReplayReadResult result = engine::decodeReplay(bytes);
        if (!result.replay) {
            EXPECT_FALSE(result.error.empty());
            ++refused;
            return;
        }
        ++read;
        EXPECT_LE(result.replay->frameCount(), engine::kReplayMaxFrames);
        for (const engine::ReplayRun& run : result.replay->runs) {
            EXPECT_TRUE(std::isfinite(run.horizontal) && std::isfinite(run.vertical));
            for (const InputEvent& event : run.events)
                EXPECT_NE(event.type, InputEvent::Type::Axis);
        }
    };
    // Starts after the 10 bytes of the lead, where resealed would write the length over again, and
    // stops before the hash. Adding 8 on the left avoids a subtraction that could wrap around in
    // an unsigned size.
    for (size_t at = 10; at + 8 < good.size(); ++at) {
        for (const unsigned char pattern : patterns) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(pattern);
            // The overwritten byte is sealed so that it gets as far as the parser. The XORed one
            // below is left unsealed, so a real change there has to be caught by the checksum.
            judge(resealed(bytes));
            bytes = good;
            bytes[at] = static_cast<char>(bytes[at] ^ pattern);
            judge(bytes);
        }
    }
    for (size_t length = 0; length < good.size(); ++length) {
        judge(good.substr(0, length));
        // Below 18 bytes there is no room for both the lead and the hash. From there on, the last
        // 8 bytes of the cut are replaced with room for a new hash, so the size stays at the cut
        // length while the contents end early.
        if (length >= 18) judge(resealed(good.substr(0, length - 8) + std::string(8, '\0')));
    }
    // Both counts must be above zero, otherwise the loops would have tested only one of the two
    // outcomes.
    EXPECT_GT(refused, 0u);
    EXPECT_GT(read, 0u) << "some changes (an axis value, a checksum) still read";
}

}  // namespace
