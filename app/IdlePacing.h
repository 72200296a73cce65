#pragma once
// The pace of a window nobody touches. Drawing a frame of the menu costs a whole
// core for a tenth of a second under a software renderer, so once the player has
// done nothing for a few seconds the game still runs its frames at a steady rate
// (the turntable keeps its speed, timers keep time) but draws only a few of them,
// and sleeps in between until the next frame or the player's next event, which
// wakes it at once and brings back full-rate drawing on that very frame.

#include <chrono>

namespace app {

class IdlePacing {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr double kIdleAfterSeconds = 3.0;
    static constexpr double kIdleFrameRate =
        12.0;  // frames run while idle (steps under the 0.1 s cap)
    static constexpr double kIdleDrawRate = 1.0;  // of those, frames drawn

    // Whether the frame about to run is drawn; `acted`: the player did something
    // since the last frame.
    bool drawFrame(Clock::time_point now, bool acted);
    // Seconds to sleep (woken early by any event) after the frame that began at
    // `frameStart`; 0 while the player is active.
    double waitAfterFrame(Clock::time_point frameStart, Clock::time_point now) const;

private:
    bool idle = false;
    bool started = false;
    Clock::time_point lastAction{};
    Clock::time_point lastDraw{};
};

}  // namespace app
