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
// The scorecard's "watch replay" plays the level run just recorded in the same way,
// in place, on a copy of the progress the level opened with, so that nothing it
// does is kept; at its end the player is back at the scorecard it ended on.
// A playback can be paused (P or Space), played at 2x or 4x (keys 2 and 4, 1 for
// normal: more recorded frames per drawn frame, each of its own length, so the run
// stays the one recorded), started again (R) and left (Escape: straight on to the
// scorecard for a watched run, else the end of the program).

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
#include "engine/input/Replays.h"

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

class ReplaySession : public engine::WorldSystem, public engine::Replays, public engine::InputFeed {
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

    void beforeFrame() override;
    void frameStart() override;
    void physicsStep(float delta) override;
    void sceneLoaded(const std::string& name, int buildIndex) override;

    bool canWatchLastRun() const override;
    void watchLastRun() override;
    engine::ReplayView view() const override;
    void playFrame(std::vector<engine::InputEvent>& events, float& horizontal,
                   float& vertical) override;

    bool playing() const { return player != nullptr; }
    // Recorded frames to run before the next one is drawn: the speed, and one while
    // paused or not playing back.
    int framesPerDraw() const;
    // The length to give the next frame: the recorded one in playback. A window's
    // real frames are kept to the millisecond while recording, so that steady frames
    // make one run of the replay.
    float frameTime(float live) const;
    void roundRealFrames(bool round) { roundFrames = round; }
    // A --replay playback has fed every recorded frame (a watched one goes back to
    // its scorecard instead).
    bool playedOut() const { return player && !watching && player->finished(); }
    // Recording: writes the files; false (with a message on stderr) only when the
    // file --record names cannot be written.
    // Playback: adds what the checks found to the summary.
    bool finish(nlohmann::json& summary);
    int mismatches() const { return mismatchCount; }
    int verifiedChecks() const { return verified; }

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
    // Plays `player`'s run from its start: its level loaded afresh on a copy of
    // `playbackStart`.
    void playFromStart();
    void resetChecks();
    // Back to live play after a watched run, at the scorecard the run ended on.
    void stopWatching();
    void steer(engine::Key key);
    bool feeding() const { return player && !player->finished(); }
    void startRecording(const std::string& level);
    // How the run being recorded has gone so far, for a run left for another scene.
    engine::ReplayResult liveResult() const;
    bool writeRecording(const engine::ReplayResult& result);

    engine::World& world;
    engine::Input& input;
    std::unique_ptr<engine::ReplayRecorder> recorder;
    std::unique_ptr<engine::ReplayPlayer> player;
    std::optional<engine::Replay> lastRun;  // the level run recorded last, to watch
    // The progress as the level being recorded opened, and as the playback opens.
    std::unique_ptr<engine::SettingsStore> levelStart;
    std::unique_ptr<engine::SettingsStore> playbackStart;
    std::unique_ptr<engine::SettingsStore> playbackStore;
    engine::SettingsStore* liveStore = nullptr;
    bool watching = false;     // the playback came from the scorecard
    bool loadPending = false;  // the playback's level is about to load
    bool paused = false;
    bool pauseApplied = false;
    float timeScaleBeforePause = 1.0f;
    int speed = 1;
    bool skipping = false;  // a watched run left early hurries on to its end
    float heldHorizontal = 0.0f, heldVertical = 0.0f;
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
