#pragma once
// The autopilot's hand in the menus: it looks at the screen as a new player would
// and presses the control that takes them on to a level, through the interface
// (pointer down on the control's centre, up a frame later): today's bonus when the
// daily panel is up, play, the car on show, the desert, and the first desert level
// never finished (turning the page when it lies on a later one). On a finished
// level's scorecard it presses the button back to the menu. It waits a moment
// between presses, so every panel it passes is drawn for a while.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {
class World;
}

namespace app {

class MenuPilot {
public:
    // One look at the screen a frame.
    void act(engine::World& world);
    // Whether it has left a finished level's scorecard for the menu.
    bool leftScorecard() const { return scorecardLeft; }

    // Frames between one release and the next press (half a second headless).
    static constexpr int kThinkFrames = 15;

private:
    engine::Selectable* choose(engine::World& world) const;
    engine::Selectable* scorecardMenuButton(engine::World& world) const;
    engine::Selectable* levelToPlay(engine::World& world) const;
    void press(engine::World& world, engine::Selectable& control);

    engine::Ref<engine::Selectable> held;  // pressed last frame, released this one
    int waitFrames = kThinkFrames;
    bool scorecardLeft = false;
};

}  // namespace app
