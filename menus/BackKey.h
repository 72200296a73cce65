#pragma once
// The device Back key (Escape, a gamepad's Back, B or Start) on one screen. Back
// does what the screen's own back control does: it presses the first of
// `backButtons` the player could press now (in a level the resume button, else
// the pause button; in the menus the panel's back button). With none of them
// up, at the top of the menus, it starts the publisher SDK's exit flow, which
// asks before it ends the game; in a level it then does nothing (the count-down,
// the crash panel and the scorecard have no way back).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

class BackKey : public engine::Behaviour {
public:
    void onFrame() override;

    // What one press of Back does (a control's bound call may press it too).
    void Back();

    // Controls Back presses, as Enter would on the selected one: first pressable one wins.
    std::vector<engine::Ref<engine::Selectable>> backButtons;
    bool quitsAtTop = true;  // with no back control up, Back leaves the game
};
