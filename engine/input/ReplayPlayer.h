#pragma once
// Plays a replay back as a run's input, frame by frame, and hands out the state
// checks it holds so the run can be compared with the one recorded. Past the last
// recorded frame it feeds no input at all.

#include <cstdint>
#include <optional>

#include "engine/input/Input.h"
#include "engine/input/ReplayFile.h"

namespace engine {

class ReplayPlayer : public InputFeed {
public:
    explicit ReplayPlayer(Replay toPlay) : recorded(std::move(toPlay)) {}

    void playFrame(std::vector<InputEvent>& events, float& horizontal, float& vertical) override;

    // Real length of the frame about to be played; 0 past the end.
    float frameTime() const {
        return run < recorded.runs.size() ? recorded.runs[run].frameTime : 0.0f;
    }
    const Replay& replay() const { return recorded; }
    uint64_t framesPlayed() const { return played; }
    bool finished() const { return played >= recorded.frameCount(); }
    // The checksum recorded after physics step `step`, if one was; asked in step order.
    std::optional<uint64_t> checkAfterStep(uint64_t step);
    // Back to the first frame, to play the run again.
    void rewind();

private:
    Replay recorded;
    size_t run = 0;
    uint32_t frameInRun = 0;
    uint64_t played = 0;
    size_t nextCheck = 0;
};

}  // namespace engine
