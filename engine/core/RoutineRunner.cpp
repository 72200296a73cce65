/*
 * Keeps started routines in a list and resumes each when its wait is over. start runs a routine up
 * to its first wait and stores it unless it has ended; resumeReady tests the stored waits against
 * the clocks and continues those that are due. The stop functions only empty entries, which
 * resumeReady later erases.
 */
#include "engine/core/RoutineRunner.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

uint64_t RoutineRunner::start(Behaviour& owner, Routine routine, const Time& clocks) {
    if (!routine.valid()) return 0;
    if (!owner.object().activeInHierarchy()) {
        spdlog::warn("routine not started: '{}' is inactive", owner.name());
        return 0;
    }
    RunningRoutine started{++lastId, Ref<Behaviour>(&owner), &owner.object(), std::move(routine)};
    // A routine that ends before its first wait is not stored; its frame goes with this local.
    if (!resume(started, clocks)) return started.id;
    running.push_back(std::move(started));
    return lastId;
}

bool RoutineRunner::resume(RunningRoutine& routine, const Time& clocks) {
    auto& promise = routine.routine.handle().promise();
    // The waits add to these clocks: WaitSeconds of 2 at time 10 sets resumeAt to 12.
    promise.scaledNow = clocks.time;
    promise.realNow = clocks.unscaledTime;
    promise.waitKind = Routine::WaitKind::None;
    routine.routine.handle().resume();
    return !routine.routine.done();
}

void RoutineRunner::shiftBack(double seconds) {
    for (RunningRoutine& waiting : running) {
        if (!waiting.routine.valid()) continue;
        auto& promise = waiting.routine.handle().promise();
        // Keeps the time left when the scaled clock goes back equally: 12 at time 10 becomes 2 at
        // time 0.
        if (promise.waitKind == Routine::WaitKind::Scaled) promise.resumeAt -= seconds;
    }
}

void RoutineRunner::resumeReady(const Time& clocks) {
    // Routines started during this pass lie beyond count and wait for the next one.
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        if (!running[i].owner || !running[i].routine.valid()) continue;
        auto& promise = running[i].routine.handle().promise();
        bool ready = false;
        switch (promise.waitKind) {
            case Routine::WaitKind::Scaled:
                // The small margin absorbs rounding in the clock sums.
                ready = clocks.time >= promise.resumeAt - 1e-9;
                break;
            case Routine::WaitKind::Real:
                ready = clocks.unscaledTime >= promise.resumeAt - 1e-9;
                break;
            case Routine::WaitKind::Until:
                ready = !promise.condition || promise.condition();
                break;
            case Routine::WaitKind::Frame:
            case Routine::WaitKind::None:
                ready = true;
                break;
        }
        if (!ready) continue;
        // Resuming may start routines (the list grows) or stop this one: move it
        // out while it runs.
        RunningRoutine resumed = std::move(running[i]);
        const bool more = resume(resumed, clocks);
        // Otherwise the slot keeps its emptied routine and is erased below.
        if (more && resumed.owner) {
            running[i] = std::move(resumed);
        }
    }
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](const RunningRoutine& r) {
                                     return !r.owner || !r.routine.valid() || r.routine.done();
                                 }),
                  running.end());
}

void RoutineRunner::stop(uint64_t id) {
    for (RunningRoutine& routine : running) {
        if (routine.id == id) {
            // Erasing here would shift the indices of a resumeReady pass under way.
            routine.owner.reset();
            routine.routine.reset();
        }
    }
}

void RoutineRunner::stopOwnedBy(const Behaviour& owner) {
    for (RunningRoutine& routine : running) {
        if (routine.owner.get() == &owner) {
            routine.owner.reset();
            routine.routine.reset();
        }
    }
}

void RoutineRunner::dropOn(const SceneObject& object) {
    for (RunningRoutine& routine : running) {
        // Compares the stored address, so entries match even when their owner already reads empty.
        if (routine.object == &object) {
            routine.owner.reset();
            routine.routine.reset();
        }
    }
}

}  // namespace engine
