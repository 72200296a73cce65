#pragma once
// Private: translation of SDL key codes into the game's keys.

#include <SDL.h>

#include "engine/render/InputEvent.h"

namespace engine {

Key keyFromSdl(SDL_Keycode code);

}  // namespace engine
