#pragma once
// A run's replay. Recording: every run that starts in a level (and any run given
// --record) keeps its input and, every second of game time, a checksum of the car's
// state; at the end it goes to the data folder's replays/ as <level>-latest, and as
// <level>-best when no finished run of the level did better. Playback (--replay):
// the recorded input drives the run instead of the player, and each checksum is
// compared with the car's state at the same step.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/ReplayFile.h"
#include "engine/input/ReplayPlayer.h"
#include "engine/input/ReplayRecorder.h"

class CarUserControl;

namespace engine {
class Input;
class SceneManager;
class SettingsStore;
class World;
}  // namespace engine

namespace app {

struct Options;

// The level file's hash as a replay keeps it.
uint64_t levelFileHash(const std::filesystem::path& sceneFile);

// Reads --replay's file and checks that it can be played here: its level exists and
// its file is the one recorded. Null with a one-line `error` otherwise.
std::optional<engine::Replay> loadReplay(const std::filesystem::path& file,
                                         const engine::SceneManager& scenes, std::string& error);

class ReplaySession;

// Sets up the run's replay as the options ask, before the start scene loads. In
// playback `start` becomes the recorded level, the seed and the car the recorded
// ones. Returns the exit code when the replay cannot be played.
std::optional<int> openReplaySession(const Options& options, engine::World& world,
                                     engine::Input& input, engine::SettingsStore& store,
                                     const engine::SceneManager& scenes, std::string& start,
                                     std::unique_ptr<ReplaySession>& session);

class ReplaySession : public engine::WorldSystem {
public:
    // Records the run into `outputs` (written at finish()); `keepInReplays` is the
    // data folder's replays/ for a level run, empty for none.
    ReplaySession(engine::World& world, engine::Input& input, engine::ReplayHeader header,
                  std::filesystem::path keepInReplays, std::optional<std::filesystem::path> output);
    // Plays `replay` back.
    ReplaySession(engine::World& world, engine::Input& input, engine::Replay replay);
    ~ReplaySession() override;
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    void physicsStep(float delta) override;

    bool playing() const { return player != nullptr; }
    // The length to give the next frame: the recorded one in playback. A window's
    // real frames are kept to the millisecond while recording, so that steady frames
    // make one run of the replay.
    float frameTime(float live) const;
    void roundRealFrames(bool round) { roundFrames = round; }
    // Playback has fed every recorded frame.
    bool playedOut() const { return player && player->finished(); }
    // Recording: writes the files; false (with a message on stderr) only when the
    // file --record names cannot be written.
    // Playback: adds what the checks found to the summary.
    bool finish(nlohmann::json& summary);
    int mismatches() const { return mismatchCount; }

private:
    struct Mismatch {
        uint64_t step;
        uint64_t expected;
        uint64_t got;
    };
    uint64_t carChecksum();
    void verify(uint64_t checksum);
    bool writeRecording(const nlohmann::json& summary);

    engine::World& world;
    engine::Input& input;
    std::unique_ptr<engine::ReplayRecorder> recorder;
    std::unique_ptr<engine::ReplayPlayer> player;
    std::filesystem::path replaysFolder;
    std::optional<std::filesystem::path> recordTo;
    engine::Ref<CarUserControl> car;
    bool roundFrames = false;
    uint64_t steps = 0;
    uint64_t finishStep = 0;
    int verified = 0;
    int mismatchCount = 0;
    std::vector<Mismatch> firstMismatches;
};

}  // namespace app
