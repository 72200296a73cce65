#pragma once
// A named event of the bus: an ordered list of handlers. A raise calls the handlers
// registered when it began, in registration order, even if some of them unsubscribe
// (or others subscribe) while it runs; changes count from the next raise. Raises may
// nest. Main thread only.

#include <memory>
#include <vector>

#include "core/EventHandler.h"
#include "core/Sender.h"

class GameEvent {
public:
    constexpr GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    // Appends `method` of `owner`; subscribing twice registers twice.
    template <class T>
    void subscribe(T& owner, void (T::*method)(const Sender&)) {
        add(EventHandler::bind(owner, method));
    }
    // Removes the most recent registration of `method` of `owner`, if any.
    template <class T>
    void unsubscribe(T& owner, void (T::*method)(const Sender&)) {
        remove(EventHandler::bind(owner, method));
    }
    void add(const EventHandler& handler);
    void remove(const EventHandler& handler);

    // Calls every handler registered now with `sender`; nothing when there is none.
    void raise(const Sender& sender = {});

    // Registrations whose behaviour still exists.
    int handlerCount() const;

private:
    std::vector<EventHandler> handlers;
    // One reusable copy of the list per nesting depth, so a raise allocates nothing
    // once the copies have grown to the list's size.
    std::vector<std::unique_ptr<std::vector<EventHandler>>> snapshots;
    size_t raiseDepth = 0;
};
