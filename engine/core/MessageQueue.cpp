/*
 * Shares one vector of messages between posting and draining threads under a mutex.
 */
#include "engine/core/MessageQueue.h"

namespace engine {

void MessageQueue::post(NamedMessage message) {
    std::lock_guard guard(lock);
    queued.push_back(std::move(message));
}

void MessageQueue::takeAll(std::vector<NamedMessage>& out) {
    out.clear();
    std::lock_guard guard(lock);
    // Swapping keeps the lock short and hands the emptied buffer back for reuse.
    out.swap(queued);
}

bool MessageQueue::empty() const {
    std::lock_guard guard(lock);
    return queued.empty();
}

}  // namespace engine
