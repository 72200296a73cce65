/*
 * Steps one cursor through the recorded runs, a frame per call, and a second through the checks by
 * physics step; both move forward until rewind.
 */
#include "engine/input/ReplayPlayer.h"

namespace engine {

void ReplayPlayer::playFrame(std::vector<InputEvent>& events, float& horizontal, float& vertical) {
    if (run >= recorded.runs.size()) return;
    const ReplayRun& current = recorded.runs[run];
    // A run of 3 frames gives its events at frameInRun 0, not at 1 or 2.
    if (frameInRun == 0) events.insert(events.end(), current.events.begin(), current.events.end());
    horizontal = current.horizontal;
    vertical = current.vertical;
    ++played;
    if (++frameInRun >= current.frames) {
        ++run;
        frameInRun = 0;
    }
}

// Passed checks are dropped: with checks at 60 and 120, asking for 120 first leaves nothing for
// 60.
std::optional<uint64_t> ReplayPlayer::checkAfterStep(uint64_t step) {
    const std::vector<ReplayCheck>& checks = recorded.checks;
    while (nextCheck < checks.size() && checks[nextCheck].step < step) ++nextCheck;
    if (nextCheck < checks.size() && checks[nextCheck].step == step)
        return checks[nextCheck++].checksum;
    return std::nullopt;
}

void ReplayPlayer::rewind() {
    run = 0;
    frameInRun = 0;
    played = 0;
    nextCheck = 0;
}

}  // namespace engine
