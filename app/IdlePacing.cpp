/*
 * Derives the drawing and sleeping of each frame from the time since the last action; drawFrame
 * sets the idle flag that waitAfterFrame reads, so it must run first.
 */
#include "app/IdlePacing.h"

namespace app {

namespace {

double secondsBetween(IdlePacing::Clock::time_point from, IdlePacing::Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

bool IdlePacing::drawFrame(Clock::time_point now, bool acted) {
    // The first call counts as an action, since lastAction holds no real time yet.
    if (acted || !started) lastAction = now;
    started = true;
    idle = secondsBetween(lastAction, now) >= kIdleAfterSeconds;
    if (idle && secondsBetween(lastDraw, now) < 1.0 / kIdleDrawRate) return false;
    lastDraw = now;
    return true;
}

double IdlePacing::waitAfterFrame(Clock::time_point frameStart, Clock::time_point now) const {
    if (!idle) return 0.0;
    // A frame of 0.02 s leaves about 0.063 s; one longer than 1/12 s gives a negative result.
    return 1.0 / kIdleFrameRate - secondsBetween(frameStart, now);
}

}  // namespace app
