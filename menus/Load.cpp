/*
 * Forwards each menu choice to the matching ZorEvents call.
 */
#include "menus/Load.h"

#include "core/ZorEvents.h"

void Load::CarSelection() { ZorEvents::LoadCarMenu(world()); }

void Load::LevelSelection() { ZorEvents::LoadLevelMenu(world()); }
