/*
 * Builds the replay's run list as frames arrive, folding a quiet frame that matches the last run
 * into that run's count.
 */
#include "engine/input/ReplayRecorder.h"

#include <bit>

namespace engine {

namespace {

// Compares bit patterns, not values: 0.0 and -0.0 differ, so a merged frame plays back exactly the
// bits it was recorded with.
bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

}  // namespace

void ReplayRecorder::reserve(size_t runs, size_t checks, size_t poses) {
    recording.runs.reserve(runs);
    recording.checks.reserve(checks);
    recording.poses.reserve(poses);
}

void ReplayRecorder::recordFrame(const std::vector<InputEvent>& events, float horizontal,
                                 float vertical, float frameTime) {
    std::vector<ReplayRun>& runs = recording.runs;
    // A quiet frame like the one before only lengthens its run: no allocation.
    if (events.empty() && !runs.empty() && sameBits(runs.back().horizontal, horizontal) &&
        sameBits(runs.back().vertical, vertical) && sameBits(runs.back().frameTime, frameTime)) {
        ++runs.back().frames;
        return;
    }
    // Events play on a run's first frame, so a frame that has some must open a new run.
    runs.push_back({horizontal, vertical, frameTime, 1, events});
}

}  // namespace engine
