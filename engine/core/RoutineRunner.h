#pragma once
// The routines that are waiting (Behaviour::startRoutine), and when each may go on.
// Each is kept with its owning behaviour and that behaviour's object: a routine
// belongs to the object, so deactivating or destroying the object drops it, while
// disabling only the behaviour does not. The world owns one and resumes the routines
// whose wait is over once a frame.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class SceneObject;
struct Time;

class RoutineRunner {
public:
    // Room made up front for the few routines a level keeps waiting at once, so that
    // starting one in play grows no list.
    RoutineRunner() { running.reserve(16); }
    // Runs `routine` at once up to its first wait and keeps it if it waits. Returns
    // its id, or 0 when the owner's object is inactive (the routine does not start).
    uint64_t start(Behaviour& owner, Routine routine, const Time& clocks);
    // Resumes every routine whose wait is over by the clocks' times.
    void resumeReady(const Time& clocks);
    void stop(uint64_t id);
    void stopOwnedBy(const Behaviour& owner);
    // Drops the routines of an object that has just become inactive.
    void dropOn(const SceneObject& object);
    void clear() { running.clear(); }
    // Moves the scaled waits `seconds` earlier, for clocks that start again.
    void shiftBack(double seconds);

private:
    struct RunningRoutine {
        uint64_t id;
        Ref<Behaviour> owner;  // empty once stopped
        SceneObject* object;   // compared, never followed
        Routine routine;
    };

    // Resumes up to the next wait; false once the routine has finished.
    static bool resume(RunningRoutine& routine, const Time& clocks);

    std::vector<RunningRoutine> running;
    uint64_t lastId = 0;
};

}  // namespace engine
