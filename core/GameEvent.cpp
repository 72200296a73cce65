#include "core/GameEvent.h"

#include <algorithm>

void GameEvent::add(const EventHandler& handler) {
    // Behaviours that were destroyed without unsubscribing leave dead entries; drop
    // them here so the list cannot grow without bound.
    std::erase_if(handlers, [](const EventHandler& entry) { return !entry.alive(); });
    handlers.push_back(handler);
    // A raise to several listeners copies them into a snapshot first: its room is
    // made as they subscribe, at load, so the first raise in play takes none. Not
    // while a raise walks that snapshot: a listener subscribing then must not move it.
    if (handlers.size() > 1 && raiseDepth == 0) {
        if (snapshots.empty()) snapshots.push_back(std::make_unique<std::vector<EventHandler>>());
        snapshots.front()->reserve(handlers.size());
    }
}

void GameEvent::remove(const EventHandler& handler) {
    const auto found =
        std::find_if(handlers.rbegin(), handlers.rend(),
                     [&](const EventHandler& entry) { return entry.sameAs(handler); });
    if (found != handlers.rend()) handlers.erase(std::next(found).base());
}

void GameEvent::raise(const Sender& sender) {
    const size_t count = handlers.size();
    if (count == 0) return;
    // Many events have a single listener: its copy is a local.
    if (count == 1) {
        const EventHandler only = handlers.front();
        only(sender);
        return;
    }
    raiseList(sender);
}

void GameEvent::raiseList(const Sender& sender) {
    if (snapshots.size() <= raiseDepth)
        snapshots.push_back(std::make_unique<std::vector<EventHandler>>());
    std::vector<EventHandler>& snapshot = *snapshots[raiseDepth];
    snapshot.assign(handlers.begin(), handlers.end());

    struct Nesting {
        size_t& depth;
        explicit Nesting(size_t& value) : depth(value) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(raiseDepth);
    for (const EventHandler& handler : snapshot) handler(sender);
    snapshot.clear();
}

int GameEvent::handlerCount() const {
    return static_cast<int>(std::count_if(handlers.begin(), handlers.end(),
                                          [](const EventHandler& entry) { return entry.alive(); }));
}
