#pragma once
// Named text messages addressed to a scene object by name and a method, queued from
// anywhere (the SDK bridge may post from another thread) and delivered by the world
// on the main thread at the start of the next frame, after the frameStart systems.

#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct NamedMessage {
    std::string objectName;
    std::string method;
    std::string text;
};

class MessageQueue {
public:
    void post(NamedMessage message);
    // Moves every queued message into `out` (cleared first), oldest first.
    void takeAll(std::vector<NamedMessage>& out);
    bool empty() const;

private:
    mutable std::mutex lock;
    std::vector<NamedMessage> queued;
};

}  // namespace engine
