#pragma once
// Events the window hands to the input module, in the game's own vocabulary: key
// codes, pointer (mouse or touch) positions in screen pixels, resizes and quit.

#include <cstdint>

namespace engine {

// Keys the game and its tools read. Letters and digits are contiguous so a key can be
// computed from a character ('A' + n).
enum class Key : uint16_t {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down,
    Space, Enter, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class InputEventType : uint8_t {
    KeyDown,       // key went down (repeats are dropped)
    KeyUp,
    PointerDown,   // mouse button or finger pressed
    PointerUp,
    PointerMove,
    Wheel,         // mouse wheel; wheelY > 0 scrolls up
    Resized,       // drawable size changed; width/height in pixels
    FocusLost,
    FocusGained,
    Quit,          // the window was closed or the system asked the game to quit
};

// Which device a pointer event came from: the mouse, or a finger of a touch screen.
enum class PointerSource : uint8_t { Mouse, Touch };

struct InputEvent {
    InputEventType type = InputEventType::Quit;
    Key key = Key::Unknown;
    PointerSource source = PointerSource::Mouse;
    // Mouse button (0 left, 1 right, 2 middle) or touch finger index (0 = first finger).
    int pointer = 0;
    // Pointer position in drawable pixels, origin at the top-left corner, y down.
    float x = 0.0f, y = 0.0f;
    float wheelY = 0.0f;
    // New drawable size for Resized, pixels.
    int width = 0, height = 0;
};

}  // namespace engine
