/*
 * Drains the window's pending events once and turns them into calls on the input module, with
 * positions mapped to the renderer's screen first.
 */
#include "engine/render/WindowInput.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {

bool forwardWindowEvents(Window& window, const Renderer& renderer, Input& input) {
    for (const WindowEvent& event : window.pumpEvents()) forwardWindowEvent(event, renderer, input);
    // Asked only after the pump, so a Quit event in this very batch already returns false.
    return !window.quitRequested();
}

void forwardWindowEvent(const WindowEvent& event, const Renderer& renderer, Input& input) {
    const Vec2 at = renderer.windowToScreen(Vec2{event.x, event.y});
    // The game reads one pointer: mouse button 0 and the first touch.
    const bool primary = event.pointer == 0;
    switch (event.type) {
        case WindowEventType::KeyDown:
            input.push(InputEvent::keyDown(event.key));
            break;
        case WindowEventType::KeyUp:
            input.push(InputEvent::keyUp(event.key));
            break;
        case WindowEventType::PointerDown:
            if (primary) input.push(InputEvent::pointerDown(at));
            break;
        case WindowEventType::PointerUp:
            if (primary) input.push(InputEvent::pointerUp(at));
            break;
        case WindowEventType::PointerMove:
            // A mouse move counts whatever its button number, but a second finger (Touch, pointer
            // 1) is dropped so it can't pull the pointer away from the first.
            if (primary || event.source == PointerSource::Mouse)
                input.push(InputEvent::pointerMove(at));
            break;
        case WindowEventType::Gamepad:
            input.setGamepadAxes(event.horizontal, event.vertical);
            input.setGamepadStick(Vec2{event.stickX, event.stickY});
            break;
        // Wheel, Resized, focus and Quit events push nothing into the input.
        default:
            break;
    }
}

}  // namespace engine
