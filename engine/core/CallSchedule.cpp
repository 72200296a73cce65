/*
 * Keeps waiting calls in a vector and makes them when their time comes. Cancelling or finishing a
 * call only empties its target; runDue erases such entries after its loop, so indices hold while
 * called methods add or cancel calls.
 */
#include "engine/core/CallSchedule.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"

namespace engine {

void CallSchedule::add(Behaviour& target, const std::string& method, double due, float rate) {
    const TypeInfo* info = target.type();
    const MethodInfo* found = info != nullptr ? info->findMethod(method) : nullptr;
    if (found == nullptr) {
        spdlog::error("'{}' has no method '{}' to call later", target.name(), method);
        return;
    }
    // The MethodInfo is kept as a bare pointer, so it must outlive the entry.
    calls.push_back({Ref<Behaviour>(&target), found, method, due, rate});
}

void CallSchedule::cancel(const Behaviour& target, std::string_view method) {
    for (ScheduledCall& call : calls) {
        if (call.target.get() == &target && (method.empty() || call.methodName == method)) {
            call.target.reset();
        }
    }
}

bool CallSchedule::pending(const Behaviour& target, std::string_view method) const {
    return std::any_of(calls.begin(), calls.end(), [&](const ScheduledCall& call) {
        return call.target.get() == &target && (method.empty() || call.methodName == method);
    });
}

void CallSchedule::runDue(double now) {
    // Calls made by a call run from the next frame on (index loop over the count
    // at the start; the list may grow).
    const size_t count = calls.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* target = calls[i].target.get();
        if (target == nullptr || calls[i].due > now) continue;
        // The entry is updated before the call, since the method may grow the vector or cancel its
        // own repeat.
        const MethodInfo* method = calls[i].method;
        if (calls[i].rate > 0.0f) {
            // Advances one period per pass: due 1.0, rate 0.5 and now 2.2 give 1.5, so the next
            // pass calls it again.
            calls[i].due += calls[i].rate;
        } else {
            calls[i].target.reset();
        }
        callMethod(*method, *target, Arg{});
    }
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](const ScheduledCall& call) { return !call.target; }),
                calls.end());
}

}  // namespace engine
