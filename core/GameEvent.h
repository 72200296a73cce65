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

    // Appends handler `Method` of `owner`; subscribing twice registers twice.
    //   ZorEvents::OnGameEnd.subscribe<&Gamecontroller::GameEnd>(*this);
    template <auto Method>
    void subscribe(HandlerOwner<Method>& owner) {
        add(EventHandler::bind<Method>(owner));
    }
    // Removes the most recent registration of `Method` of `owner`, if any.
    template <auto Method>
    void unsubscribe(HandlerOwner<Method>& owner) {
        remove(EventHandler::bind<Method>(owner));
    }
    void add(const EventHandler& handler);
    void remove(const EventHandler& handler);

    // Calls every handler registered now with `sender`; nothing when there is none.
    void raise(const Sender& sender = {});

    // Registrations whose behaviour still exists.
    int handlerCount() const;

private:
    void raiseList(const Sender& sender);

    std::vector<EventHandler> handlers;
    // For lists of two or more, one reusable copy per nesting depth, so a raise
    // allocates nothing once the copies have grown to the list's size.
    std::vector<std::unique_ptr<std::vector<EventHandler>>> snapshots;
    size_t raiseDepth = 0;
};
