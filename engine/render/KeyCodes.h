#pragma once
// Private: translation of SDL key codes into the game's keys.

#include <SDL.h>

#include "engine/render/WindowEvent.h"

namespace engine {

Key keyFromSdl(SDL_Keycode code);

}  // namespace engine
