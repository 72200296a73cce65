#include "engine/ui/Button.h"

#include <algorithm>

namespace engine {

int Button::addClickListener(std::function<void()> callback) {
    listeners.push_back({++lastListenerId, std::move(callback)});
    return lastListenerId;
}

void Button::removeClickListener(int listenerId) {
    std::erase_if(listeners, [listenerId](const Listener& l) { return l.id == listenerId; });
}

void Button::click() {
    onClick.invoke();
    // A callback may add or remove listeners (or destroy this button): run a copy.
    const std::vector<Listener> running = listeners;
    for (const Listener& listener : running) listener.callback();
}

void Button::onPointerClick(const PointerEvent& /*event*/) { click(); }

void Button::onSubmit() { click(); }

}  // namespace engine
