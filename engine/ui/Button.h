#pragma once
// A Selectable that acts when clicked (down and up on it) or submitted: first
// the designer's bound call list, then the callbacks game code added.

#include <functional>
#include <vector>

#include "engine/core/CallList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    CallList onClick;

    // Adds a callback run on every click; returns an id for removeClickListener.
    int addClickListener(std::function<void()> callback);
    void removeClickListener(int listenerId);

    // Runs the click actions as if the player had clicked (used by scripts too).
    void click();

    void onPointerClick(const PointerEvent& event) override;
    void onSubmit() override;

private:
    struct Listener {
        int id;
        std::function<void()> callback;
    };
    std::vector<Listener> listeners;
    int lastListenerId = 0;
};

}  // namespace engine
