#pragma once
// A recorded run: what it was played on (game version, level and a hash of the
// level's file, car, upgrades, random seed), the input of every frame, and a
// checksum of the car's state at every second of game time to prove the playback.
//
// On disk it is a small binary file, little-endian throughout:
//   "SSRP", u16 format version, u32 length of the whole file, the header, the
//   result, the frame runs, the checks, (from version 2) the car's poses, and a
//   64-bit FNV-1a hash of every byte before it. Version 1 files still read: they
//   have no carried state and no poses.
// Frames that repeat the one before with no events of their own are one run, so a
// held pedal costs a few bytes however long it is held.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

inline constexpr uint16_t kReplayFormatVersion = 2;
inline constexpr uint16_t kReplayOldestFormatVersion = 1;

struct ReplayHeader {
    std::string gameVersion;
    std::string level;
    uint64_t levelHash = 0;  // replayHash() of the level's scene file
    int32_t carIndex = 0;
    std::vector<int32_t> upgradeSteps;
    uint64_t seed = 0;
    // What the game kept from earlier scenes that the level reads as it opens, in
    // the game's own words (a short JSON text); empty for nothing.
    std::string carriedState;
};

// Consecutive frames with the same recorded axes and length; the events belong to
// the first.
struct ReplayRun {
    float horizontal = 0.0f;
    float vertical = 0.0f;
    float frameTime = 0.0f;  // real seconds
    uint32_t frames = 1;
    std::vector<InputEvent> events;
};

// The car's state hash after physics step `step` (counted from 1).
struct ReplayCheck {
    uint64_t step = 0;
    uint64_t checksum = 0;
};

// Where the car was after a physics step: for a ghost that drives the run again
// without simulating it.
struct ReplayPose {
    Vec3 position{0.0f};  // metres
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// How the run came out, for choosing the best of a level's replays.
struct ReplayResult {
    bool finished = false;
    int32_t stars = 0;
    uint64_t finishStep = 0;  // physics steps from the start to the finish line
};

struct Replay {
    ReplayHeader header;
    ReplayResult result;
    std::vector<ReplayRun> runs;
    std::vector<ReplayCheck> checks;
    uint32_t poseInterval = 0;  // physics steps between poses; the first after this many
    std::vector<ReplayPose> poses;

    uint64_t frameCount() const;
};

// The longest run a file may hold: four hours of 60 frames a second.
inline constexpr uint64_t kReplayMaxFrames = 4ull * 3600 * 60;

// 64-bit FNV-1a: the file's own checksum, and the hash of a level's file.
uint64_t replayHash(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ull);

std::string encodeReplay(const Replay& replay);

struct ReplayReadResult {
    std::optional<Replay> replay;
    std::string error;  // one line saying what is wrong when there is no replay
};
ReplayReadResult decodeReplay(std::string_view bytes);

// Written to a temporary file beside `file`, then renamed over it, so a reader never
// sees half a replay. False with `error` set when that fails.
bool writeReplayFile(const std::filesystem::path& file, const Replay& replay, std::string& error);
ReplayReadResult readReplayFile(const std::filesystem::path& file);

}  // namespace engine
