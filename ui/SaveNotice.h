#pragma once
// Tells the player on screen, once a run, that their progress is not being saved: a
// full disk, or another copy of the game on the same data folder. The store knows
// why and hands the line over once; it shows as a toast that fades after a few
// seconds, over whichever screen is up then (the menus or a level's HUD).
//
// One beside each scene's interface; whichever runs first when saving fails tells.

#include "engine/core/Behaviour.h"

class SaveNotice : public engine::Behaviour {
public:
    void onFrame() override;
};
