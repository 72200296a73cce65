#pragma once
// Events the window hands on, in the game's own vocabulary: keys (the input
// module's key codes), pointer (mouse or touch) positions in drawable pixels,
// resizes, focus and quit.

#include <cstdint>

#include "engine/input/Input.h"

namespace engine {

enum class WindowEventType : uint8_t {
    KeyDown,  // key went down (repeats are dropped)
    KeyUp,
    PointerDown,  // mouse button or finger pressed
    PointerUp,
    PointerMove,
    Wheel,    // mouse wheel; wheelY > 0 scrolls up
    Resized,  // drawable size changed; width/height in pixels
    FocusLost,
    FocusGained,
    Quit,     // the window was closed or the system asked the game to quit
    Gamepad,  // the gamepad's axes this frame (sent every frame while one is plugged in)
};

// Which device a pointer event came from: the mouse, or a finger of a touch screen.
enum class PointerSource : uint8_t { Mouse, Touch };

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    Key key = Key::Unknown;
    // KeyDown, KeyUp: an Alt key was held (Alt+Enter is the window's, not the game's).
    bool alt = false;
    PointerSource source = PointerSource::Mouse;
    // Mouse button (0 left, 1 right, 2 middle) or touch finger index (0 = first finger).
    int pointer = 0;
    // Pointer position in drawable pixels, origin at the top-left corner, y down.
    float x = 0.0f, y = 0.0f;
    float wheelY = 0.0f;
    // New drawable size for Resized, pixels.
    int width = 0, height = 0;
    // Gamepad: the game's axes, each -1..1 (see GamepadAxes.h).
    float horizontal = 0.0f, vertical = 0.0f;
    // Gamepad: the left stick alone past its dead zone, each -1..1, y up.
    float stickX = 0.0f, stickY = 0.0f;
};

}  // namespace engine
