#pragma once
// Makes a replay of the run it is plugged into: every frame's input as Input hands
// it over, and the state checks its owner adds as the run goes.

#include <cstdint>

#include "engine/input/Input.h"
#include "engine/input/ReplayFile.h"

namespace engine {

class ReplayRecorder : public InputRecorder {
public:
    explicit ReplayRecorder(ReplayHeader header) { recording.header = std::move(header); }

    void recordFrame(const std::vector<InputEvent>& events, float horizontal, float vertical,
                     float frameTime) override;
    void addCheck(uint64_t step, uint64_t checksum) {
        recording.checks.push_back({step, checksum});
    }

    // The car's pose every `interval` physics steps, for a ghost.
    void addPose(uint32_t interval, const ReplayPose& pose) {
        recording.poseInterval = interval;
        recording.poses.push_back(pose);
    }

    const Replay& replay() const { return recording; }

    // Makes room for this many frame runs, checks and poses, so that a run that
    // needs no more grows no list while it is recorded; a longer one grows them.
    void reserve(size_t runs, size_t checks, size_t poses);

private:
    Replay recording;
};

}  // namespace engine
