#pragma once
// Hands the window's events to the input module: keys as they are, the primary
// pointer (left mouse button or first finger) in screen pixels of the renderer's
// screen resolution. Call once per frame, before World::runFrame.

namespace engine {

class Input;
class Renderer;
class Window;
struct WindowEvent;

// Pumps the window's events into `input`. Returns false once the window was asked
// to close (the game should quit).
bool forwardWindowEvents(Window& window, const Renderer& renderer, Input& input);
// Hands one event on, for a program that keeps some of the window's events to itself.
void forwardWindowEvent(const WindowEvent& event, const Renderer& renderer, Input& input);

}  // namespace engine
