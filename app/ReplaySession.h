#pragma once
// A run's replay. Recording: every run in a level, however the level was reached,
// keeps its input and, every second of game time, a checksum of the car's state.
// A level load starts the run afresh, as a new process would start it: the clocks
// from zero and the random numbers from the seed the replay keeps. When the run
// ends (another scene, or the program's end) it goes to the data folder's replays/
// as <level>-latest, and as <level>-best when no finished run of the level did
// better; --record also writes it (or the start scene's run when that is no level)
// to its file. Playback (--replay): the recorded input drives the run instead of
// the player, and each checksum is compared with the car's state at the same step.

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

// What the game keeps from scene to scene that a level reads as it opens, as a
// replay keeps it, and putting it back before a replay's level opens.
nlohmann::json carriedState();
void restoreCarriedState(const std::string& text);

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
    // Records every level run with random numbers from `seed`, keeping them in
    // `keepInReplays` (the data folder's replays/) and the last in `output`.
    ReplaySession(engine::World& world, engine::Input& input, uint64_t seed,
                  std::filesystem::path keepInReplays, std::optional<std::filesystem::path> output);
    // Plays `replay` back.
    ReplaySession(engine::World& world, engine::Input& input, engine::Replay replay);
    ~ReplaySession() override;
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    void frameStart() override;
    void physicsStep(float delta) override;
    void sceneLoaded(const std::string& name, int buildIndex) override;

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
    void recordPose();
    // The ghost of the level's best run, when it has one and the player wants it.
    void addGhost(const std::string& level);
    void startRun();
    void startRecording(const std::string& level);
    // How the run being recorded has gone so far, for a run left for another scene.
    engine::ReplayResult liveResult() const;
    bool writeRecording(const engine::ReplayResult& result);

    engine::World& world;
    engine::Input& input;
    std::unique_ptr<engine::ReplayRecorder> recorder;
    std::unique_ptr<engine::ReplayPlayer> player;
    uint64_t seed = 0;
    std::filesystem::path replaysFolder;
    std::optional<std::filesystem::path> recordTo;
    bool keepRecording = false;  // a level run, for replays/
    std::string ghostLevel;      // a level just loaded that may get a ghost
    int scenesLoaded = 0;
    engine::Ref<CarUserControl> car;
    bool roundFrames = false;
    uint64_t steps = 0;
    uint64_t finishStep = 0;
    int verified = 0;
    int mismatchCount = 0;
    std::vector<Mismatch> firstMismatches;
};

}  // namespace app
