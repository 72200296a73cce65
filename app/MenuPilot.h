#pragma once
// The autopilot's hand in the menus: it looks at the screen as a player would and
// presses the control that takes them on to a level, through the interface (pointer
// down on the control's centre, up a frame later): today's bonus when the daily
// panel is up, play, the car on show, the world and the level to play next (turning
// the page when it lies on another one). That level is the first one never finished
// in the desert, then in the port area; once every level is finished, the one played
// last, again. On a finished level's scorecard it presses the button back to the
// menu, and from there goes on to the next level. It presses only what a player
// could: a control that is shown and not covered by another. It waits a moment
// between presses, so every panel it passes is drawn for a while.

#include <string>
#include <string_view>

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

    // A level by its world's scene-name prefix and its number there (1-based).
    struct Level {
        std::string_view world;
        int number = 0;
    };
    // The level the pilot goes to play with this saved progress.
    static Level levelToPlay(const engine::World& world);

private:
    engine::Selectable* choose(engine::World& world) const;
    engine::Selectable* scorecardMenuButton(engine::World& world) const;
    engine::Selectable* onTheLevelPages(engine::World& world, const Level& wanted) const;
    void press(engine::World& world, engine::Selectable& control);

    engine::Ref<engine::Selectable> held;  // pressed last frame, released this one
    int waitFrames = kThinkFrames;
    bool scorecardLeft = false;
};

}  // namespace app
