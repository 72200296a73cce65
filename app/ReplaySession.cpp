#include "app/ReplaySession.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Options.h"
#include "core/Gamecontroller.h"
#include "core/SavedKeys.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "level/coinControl.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/GhostCar.h"

namespace app {

// A replay plays only on the game version that recorded it.
constexpr const char* kGameVersion = SIDESTUNT_VERSION;

namespace {

constexpr uint64_t kStepsPerCheck = 50;  // one second of game time
// Six and a quarter poses a second: smooth enough for a ghost once interpolated, and
// about 7.5 KB a minute, which leaves room under 20 KB a minute for a window's frame
// lengths, which vary from frame to frame and so are stored nearly one by one.
constexpr uint32_t kStepsPerPose = 8;
constexpr size_t kMismatchesKept = 8;
// Room made as a recording starts: the longest shipped level takes a minute to drive,
// so three minutes of checks and poses, and of input changes at four a second, grow
// nothing while a level is played (about 60 KB).
constexpr uint64_t kStepsReserved = 3 * 60 * kStepsPerCheck;
constexpr size_t kRunsReserved = 3 * 60 * 4;
constexpr const char* kExtension = ".replay";
constexpr int kFirstLevelIndex = 2;  // after the splash and the menu
// Recorded frames per drawn frame while a watched run left early runs on to its end.
constexpr int kSkipSpeed = 16;

std::string hex(uint64_t value) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
    return text;
}

// Game seconds after `step` physics steps, as a player would read them.
double stepTime(uint64_t step) { return double(step) / double(kStepsPerCheck); }

template <class T>
uint64_t addBits(uint64_t hash, const T& value) {
    // The raw bits, so that a difference in the last place shows.
    const auto raw = std::bit_cast<std::array<char, sizeof(T)>>(value);
    return engine::replayHash(std::string_view(raw.data(), raw.size()), hash);
}

// A better run to keep as the level's best: finished, then more stars, then sooner.
bool betterThan(const engine::ReplayResult& run, const engine::ReplayResult& kept) {
    if (!run.finished) return false;
    if (!kept.finished) return true;
    if (run.stars != kept.stars) return run.stars > kept.stars;
    return run.finishStep < kept.finishStep;
}

// The frame that pressed "watch replay" stays out of the run watched, which ends at
// the scorecard just before it.
void dropLastFrame(engine::Replay& replay) {
    if (replay.runs.empty()) return;
    engine::ReplayRun& last = replay.runs.back();
    if (last.frames > 1) {
        --last.frames;
    } else {
        replay.runs.pop_back();
    }
}

}  // namespace

nlohmann::json carriedState() {
    // A level tried again skips its fly-over, and the coins go on turning from where
    // the last scene left them.
    return {{"LastPlayedLevel", Gamecontroller::LastPlayedLevel},
            {"coinCount", coinControl::coinCount}};
}

void restoreCarriedState(const std::string& text) {
    const nlohmann::json carried = nlohmann::json::parse(text, nullptr, false);
    if (!carried.is_object()) return;
    Gamecontroller::LastPlayedLevel = carried.value("LastPlayedLevel", std::string());
    coinControl::coinCount = carried.value("coinCount", 0);
}

uint64_t levelFileHash(const std::filesystem::path& sceneFile) {
    std::ifstream in(sceneFile, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return engine::replayHash(bytes.str());
}

std::optional<engine::Replay> loadReplay(const std::filesystem::path& file,
                                         const engine::SceneManager& scenes, std::string& error) {
    engine::ReplayReadResult read = engine::readReplayFile(file);
    if (!read.replay) {
        error = "replay " + read.error;
        return std::nullopt;
    }
    const engine::ReplayHeader& header = read.replay->header;
    const std::filesystem::path scene = scenes.sceneFile(header.level);
    if (scenes.buildIndexOf(header.level) < 0 || !std::filesystem::exists(scene)) {
        error = "replay " + file.string() + ": it was recorded in '" + header.level +
                "', which is not a scene of this game";
        return std::nullopt;
    }
    if (levelFileHash(scene) != header.levelHash) {
        error = "replay " + file.string() + ": it was recorded on another version of '" +
                header.level + "' (the level file's hash differs)";
        return std::nullopt;
    }
    if (header.gameVersion != kGameVersion) {
        std::fprintf(stderr, "replay %s: recorded by game version %s, this is %s\n",
                     file.string().c_str(), header.gameVersion.c_str(), kGameVersion);
    }
    return std::move(read.replay);
}

std::optional<int> openReplaySession(const Options& options, engine::World& world,
                                     engine::Input& input, engine::SettingsStore& store,
                                     const engine::SceneManager& scenes, std::string& start,
                                     std::unique_ptr<ReplaySession>& session) {
    if (options.replay) {
        std::string error;
        std::optional<engine::Replay> replay = loadReplay(*options.replay, scenes, error);
        if (!replay) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        start = replay->header.level;
        restoreCarriedState(replay->header.carriedState);
        world.random().reseed(replay->header.seed);
        store.setInt(SavedKeys::PlayerIndex, replay->header.carIndex);
        session = std::make_unique<ReplaySession>(world, input, std::move(*replay));
        return std::nullopt;
    }
    session = std::make_unique<ReplaySession>(
        world, input, options.seed, store.path().parent_path() / "replays", options.record);
    session->roundRealFrames(!options.headless);
    return std::nullopt;
}

ReplaySession::ReplaySession(engine::World& target, engine::Input& source, uint64_t randomSeed,
                             std::filesystem::path keepInReplays,
                             std::optional<std::filesystem::path> output)
    : world(target),
      input(source),
      seed(randomSeed),
      replaysFolder(std::move(keepInReplays)),
      recordTo(std::move(output)) {
    liveStore = world.services().store;
    world.services().replays = this;
}

ReplaySession::ReplaySession(engine::World& target, engine::Input& source, engine::Replay replay)
    : world(target),
      input(source),
      player(std::make_unique<engine::ReplayPlayer>(std::move(replay))),
      seed(player->replay().header.seed) {
    liveStore = world.services().store;
    input.setFeed(this);
    world.services().replays = this;
}

ReplaySession::~ReplaySession() {
    input.setRecorder(nullptr);
    input.setFeed(nullptr);
    if (world.services().replays == this) world.services().replays = nullptr;
    world.services().store = liveStore;
}

float ReplaySession::frameTime(float live) const {
    if (feeding()) return paused ? live : player->frameTime();
    if (player && !watching) return player->frameTime();
    return roundFrames ? std::round(live * 1000.0f) / 1000.0f : live;
}

int ReplaySession::framesPerDraw() const {
    if (!feeding() || paused) return 1;
    const uint64_t left = player->replay().frameCount() - player->framesPlayed();
    return static_cast<int>(std::min<uint64_t>(skipping ? kSkipSpeed : speed, left));
}

engine::ReplayView ReplaySession::view() const {
    return {player != nullptr, paused, skipping ? kSkipSpeed : speed};
}

void ReplaySession::playFrame(std::vector<engine::InputEvent>& events, float& horizontal,
                              float& vertical) {
    // Paused, the recorded run stands still: its axes held, no new events.
    if (!paused) {
        player->playFrame(events, heldHorizontal, heldVertical);
    }
    horizontal = heldHorizontal;
    vertical = heldVertical;
}

bool ReplaySession::canWatchLastRun() const {
    if (player || !levelStart) return false;
    return (recorder && keepRecording) || lastRun.has_value();
}

void ReplaySession::watchLastRun() {
    if (!canWatchLastRun()) return;
    if (recorder) {
        engine::Replay run = recorder->replay();
        writeRecording(liveResult());
        input.setRecorder(nullptr);
        recorder.reset();
        keepRecording = false;
        dropLastFrame(run);
        lastRun = std::move(run);
    }
    watching = true;
    speed = 1;
    skipping = false;
    playbackStart = levelStart->inMemoryCopy();
    player = std::make_unique<engine::ReplayPlayer>(*lastRun);
    input.setFeed(this);
    playFromStart();
}

void ReplaySession::playFromStart() {
    // Progress, carried state and clocks as the recorded run found them; the level
    // loads at the start of the next frame.
    playbackStore = playbackStart->inMemoryCopy();
    world.services().store = playbackStore.get();
    restoreCarriedState(player->replay().header.carriedState);
    paused = pauseApplied = false;
    world.setTimeScale(1.0f);
    player->rewind();
    // The recorded run began with nothing held, as a new process begins.
    input.forgetHeld();
    heldHorizontal = heldVertical = 0.0f;
    loadPending = true;
    world.services().scenes->load(player->replay().header.level);
}

void ReplaySession::resetChecks() {
    car = {};
    steps = 0;
    finishStep = 0;
    verified = 0;
    mismatchCount = 0;
    firstMismatches.clear();
}

void ReplaySession::stopWatching() {
    player.reset();
    input.setFeed(nullptr);
    input.forgetHeld();
    world.services().store = liveStore;
    playbackStore.reset();
    if (pauseApplied) world.setTimeScale(timeScaleBeforePause);
    watching = paused = pauseApplied = skipping = false;
    speed = 1;
}

void ReplaySession::beforeFrame() {
    if (watching && player->finished()) stopWatching();
    if (paused == pauseApplied) return;
    // Applied between frames: a frame whose time scale changed half way would step
    // physics differently from the one recorded.
    if (paused) {
        timeScaleBeforePause = world.time().timeScale;
        world.setTimeScale(0.0f);
    } else {
        world.setTimeScale(timeScaleBeforePause);
    }
    pauseApplied = paused;
}

void ReplaySession::steer(engine::Key key) {
    using engine::Key;
    switch (key) {
        case Key::P:
        case Key::Space:
            paused = !paused;
            break;
        case Key::Num1:
            speed = 1;
            break;
        case Key::Num2:
            speed = 2;
            break;
        case Key::Num4:
            speed = 4;
            break;
        case Key::R:
            skipping = false;
            playFromStart();
            break;
        case Key::Escape:
            if (watching) {
                paused = false;
                skipping = true;
            } else if (engine::Platform* platform = world.services().platform) {
                platform->requestQuit();
            }
            break;
        default:
            break;
    }
}

uint64_t ReplaySession::carChecksum() {
    if (!car) car = world.findComponent<CarUserControl>();
    uint64_t hash = engine::replayHash({});
    const CarUserControl* found = car.get();
    if (found == nullptr || !found->CarRigidbody) return hash;
    const engine::Rigidbody& body = *found->CarRigidbody;
    hash = addBits(hash, body.position());
    hash = addBits(hash, body.rotation());
    hash = addBits(hash, body.velocity());
    return addBits(hash, body.angularVelocity());
}

void ReplaySession::sceneLoaded(const std::string& name, int buildIndex) {
    const bool level = buildIndex >= kFirstLevelIndex;
    const bool first = scenesLoaded++ == 0;
    // The playback's process loads its level once; the run it plays ends before
    // any scene after it.
    if (player) {
        if (first) playbackStart = world.services().store->inMemoryCopy();
        if (first || loadPending) {
            loadPending = false;
            player->rewind();
            resetChecks();
            startRun();
            return;
        }
        if (!watching) return;
        stopWatching();
    }
    if (recorder) {
        writeRecording(liveResult());
        input.setRecorder(nullptr);
        recorder.reset();
    }
    if (level) startRun();
    if (level || (first && recordTo)) {
        keepRecording = level;
        startRecording(name);
    }
    // The level's objects get their hooks after this; the ghost joins them at the
    // start of the first frame.
    if (level) ghostLevel = name;
}

void ReplaySession::frameStart() {
    if (feeding()) {
        for (const engine::Key key : input.keysPressedBesideFeed()) steer(key);
    }
    if (ghostLevel.empty()) return;
    addGhost(ghostLevel);
    ghostLevel.clear();
}

void ReplaySession::addGhost(const std::string& level) {
    if (world.services().store->getInt(SavedKeys::GhostCar, 1) == 0) return;
    const engine::ReplayReadResult best =
        engine::readReplayFile(replaysFolder / (level + "-best" + kExtension));
    // A best run of another version of the level would drive through its walls.
    if (!best.replay || best.replay->poses.empty() ||
        best.replay->header.levelHash != recorder->replay().header.levelHash)
        return;
    engine::SceneObject* ghost = world.createObject("Ghost");
    auto* driver = ghost->addComponent<GhostCar>();
    driver->poses = best.replay->poses;
    driver->poseInterval = best.replay->poseInterval;
}

void ReplaySession::startRun() {
    // Whatever came before (the splash, the menu, an earlier try) leaves no trace.
    world.restartClocks();
    world.random().reseed(seed);
}

void ReplaySession::startRecording(const std::string& level) {
    const engine::Services& services = world.services();
    engine::ReplayHeader header;
    header.gameVersion = kGameVersion;
    header.level = level;
    header.levelHash = levelFileHash(services.scenes->sceneFile(level));
    header.carIndex = services.store->getInt(SavedKeys::PlayerIndex, 0);
    header.seed = seed;
    header.carriedState = carriedState().dump();
    // Upgrade steps join the header once the shop stores them.
    recorder = std::make_unique<engine::ReplayRecorder>(std::move(header));
    recorder->reserve(kRunsReserved, kStepsReserved / kStepsPerCheck,
                      kStepsReserved / kStepsPerPose);
    // What the level opened on, for watching the run again on the same progress.
    levelStart = services.store->inMemoryCopy();
    lastRun.reset();
    input.setRecorder(recorder.get());
    car = {};
    steps = 0;
    finishStep = 0;
}

engine::ReplayResult ReplaySession::liveResult() const {
    engine::ReplayResult result;
    result.finished = finishStep != 0;
    result.finishStep = finishStep;
    if (result.finished) {
        const std::string& level = recorder->replay().header.level;
        result.stars = world.services().store->getInt(SavedKeys::levelKey(level), 0);
    }
    return result;
}

void ReplaySession::physicsStep(float) {
    if ((!recorder && !player) || loadPending) return;
    ++steps;
    if (finishStep == 0) {
        if (!car) car = world.findComponent<CarUserControl>();
        if (car && car->currentState == PlayerStates::Succeeded) finishStep = steps;
    }
    if (recorder && steps % kStepsPerPose == 0) recordPose();
    if (steps % kStepsPerCheck != 0) return;
    const uint64_t checksum = carChecksum();
    if (recorder) recorder->addCheck(steps, checksum);
    if (player) verify(checksum);
}

void ReplaySession::recordPose() {
    if (!car) car = world.findComponent<CarUserControl>();
    const CarUserControl* found = car.get();
    if (found == nullptr || !found->CarRigidbody) return;
    const engine::Rigidbody& body = *found->CarRigidbody;
    recorder->addPose(kStepsPerPose, {body.position(), body.rotation()});
}

void ReplaySession::verify(uint64_t checksum) {
    const std::optional<uint64_t> expected = player->checkAfterStep(steps);
    if (!expected) return;
    if (*expected == checksum) {
        ++verified;
        return;
    }
    ++mismatchCount;
    std::fprintf(stderr, "replay mismatch at %.2f s: expected car state %s, got %s\n",
                 stepTime(steps), hex(*expected).c_str(), hex(checksum).c_str());
    if (firstMismatches.size() < kMismatchesKept)
        firstMismatches.push_back({steps, *expected, checksum});
}

bool ReplaySession::finish(nlohmann::json& summary) {
    if (!player) {
        if (!recorder) return true;
        engine::ReplayResult result;
        result.finished = summary.value("state", std::string()) == "Succeeded";
        result.stars = summary.value("stars", 0);
        result.finishStep = finishStep;
        return writeRecording(result);
    }
    const auto checks = static_cast<int>(player->replay().checks.size());
    // A replay played to its end that never came to some of its checks went astray.
    if (player->finished() && verified + mismatchCount < checks) {
        const int unreached = checks - verified - mismatchCount;
        std::fprintf(stderr, "replay mismatch: the run ended before %d of its checks\n", unreached);
        mismatchCount += unreached;
    }
    nlohmann::json mismatchList = nlohmann::json::array();
    for (const Mismatch& mismatch : firstMismatches) {
        mismatchList.push_back({{"time", stepTime(mismatch.step)},
                                {"expected", hex(mismatch.expected)},
                                {"got", hex(mismatch.got)}});
    }
    summary["replay"] = {{"checks", checks},
                         {"verified", verified},
                         {"mismatches", mismatchCount},
                         {"first_mismatches", mismatchList}};
    return true;
}

bool ReplaySession::writeRecording(const engine::ReplayResult& result) {
    engine::Replay replay = recorder->replay();
    replay.result = result;
    // Only the file asked for on the command line fails the run; the kept ones are a
    // convenience, and a full disk there must not spoil a finished level.
    bool written = true;
    std::string error;
    if (recordTo && !engine::writeReplayFile(*recordTo, replay, error)) {
        std::fprintf(stderr, "replay not written: %s\n", error.c_str());
        written = false;
    }
    if (!keepRecording || replaysFolder.empty()) return written;
    const std::string& level = replay.header.level;
    std::vector<std::filesystem::path> kept{replaysFolder / (level + "-latest" + kExtension)};
    const std::filesystem::path best = replaysFolder / (level + "-best" + kExtension);
    const engine::ReplayReadResult keptBest = engine::readReplayFile(best);
    // A best replay that no longer reads is not worth keeping over this one.
    if (betterThan(replay.result,
                   keptBest.replay ? keptBest.replay->result : engine::ReplayResult{}))
        kept.push_back(best);
    for (const std::filesystem::path& file : kept) {
        if (!engine::writeReplayFile(file, replay, error))
            std::fprintf(stderr, "replay not kept: %s\n", error.c_str());
    }
    return written;
}

}  // namespace app
