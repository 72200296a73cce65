#pragma once
// The delayed and repeating calls of behaviours' registered methods by name
// (Behaviour::callLater and callEvery). It keeps the method as the registry found it
// when the call was made, so that a call due later costs no look-up, and a weak
// reference to its behaviour, so that a call whose behaviour is gone is dropped
// instead of reaching freed memory. The world owns one and runs it once a frame.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
struct MethodInfo;

class CallSchedule {
public:
    // A level keeps a handful of calls waiting at once; the room is made up front so
    // that the first calls of play, at the start signal, take nothing from the heap.
    CallSchedule() { calls.reserve(32); }
    // Calls `method` of `target` at scaled time `due` (seconds), then every `rate`
    // seconds after when `rate` > 0. Logs and keeps nothing when `target` has no
    // registered method of that name.
    void add(Behaviour& target, const std::string& method, double due, float rate);
    // Cancels the pending calls of one method of `target`, or all of them with no name.
    void cancel(const Behaviour& target, std::string_view method);
    bool pending(const Behaviour& target, std::string_view method) const;
    // Makes every call due by scaled time `now`.
    void runDue(double now);
    void clear() { calls.clear(); }
    // Moves every pending call `seconds` earlier, for clocks that start again.
    void shiftBack(double seconds) {
        for (ScheduledCall& call : calls) call.due -= seconds;
    }

private:
    struct ScheduledCall {
        Ref<Behaviour> target;  // empty once cancelled, done or its behaviour is gone
        const MethodInfo* method;
        std::string methodName;
        double due;
        float rate;  // <= 0: once
    };

    std::vector<ScheduledCall> calls;
};

}  // namespace engine
