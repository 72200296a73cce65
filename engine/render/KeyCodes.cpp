/*
 * Turns an SDL key code into the engine's Key: letters and digits by arithmetic on their ranges,
 * other keys by a linear search of a small table, with Key::Unknown for a code found in neither.
 */
#include "engine/render/KeyCodes.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// The size is written out, so change it with the rows: a row too many fails to compile, and one
// too few leaves a zero pair that would match code 0.
constexpr std::array<std::pair<SDL_Keycode, Key>, 27> kNamedKeys{{
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    // Android's Back key arrives as AC_BACK; the game treats it as Escape.
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},
    {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},
    {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},
    {SDLK_F8, Key::F8},
    {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},
    {SDLK_F11, Key::F11},
    {SDLK_F12, Key::F12},
    {SDLK_KP_4, Key::Left},
    {SDLK_KP_6, Key::Right},
}};

}  // namespace

Key keyFromSdl(SDL_Keycode code) {
    // Relies on Key's letters being consecutive, as SDL's are: SDLK_c gives Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    }
    for (const auto& [sdl, key] : kNamedKeys) {
        if (sdl == code) return key;
    }
    return Key::Unknown;
}

}  // namespace engine
