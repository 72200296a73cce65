#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, or the same
// on SDL's offscreen driver for headless runs (no display needed, real pixels).

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/WindowEvent.h"

namespace engine {

// Thrown when no window or no OpenGL context can be had (no display, no GL driver).
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowSettings {
    std::string title = "Side Stunt";
    int width = 1280;  // drawable pixels
    int height = 720;  // drawable pixels
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // Frames per second to pace to when vsync is off; 0 runs unpaced.
    int targetFrameRate = 0;
    // Renders on SDL's offscreen driver: no display, no visible window, no pacing.
    bool headless = false;
};

class Window {
public:
    // Opens the window and its GL context; throws WindowError with a readable reason.
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable area in pixels (what the game sees as the screen).
    int width() const;
    int height() const;
    bool headless() const;
    bool fullscreen() const;
    // Switches between desktop full screen and a window of the last windowed size.
    void setFullscreen(bool on);
    // Resizes the windowed drawable area, pixels.
    void setSize(int width, int height);
    // The window's top-left corner on the desktop, screen coordinates.
    void position(int& x, int& y) const;
    void setPosition(int x, int y);
    // Whether a desktop point lies on one of the displays plugged in now.
    bool onSomeDisplay(int x, int y) const;
    // Puts a text on the desktop's clipboard; false where there is none (headless).
    bool copyToClipboard(const std::string& text);
    void setVsync(bool on);
    // Frames per second to pace to when vsync is off (or unavailable); 0 = unpaced.
    void setTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const;

    // Reads every pending system event and returns them in order, translated into the
    // game's events. The returned list is valid until the next call.
    const std::vector<WindowEvent>& pumpEvents();
    // True once a Quit event was seen.
    bool quitRequested() const;
    // Whether the last pumpEvents brought anything from the player (a gamepad
    // counts once a stick or trigger is off its rest).
    bool playerActed() const;

    // Shows the frame drawn into the default framebuffer and waits out the frame
    // rate target, if any.
    void present();
    // Sleeps until the next system event or for `seconds`, whichever comes first;
    // the event stays queued for the next pumpEvents.
    void waitForEvent(double seconds);

    // Keeps the desktop's screen saver off while on; off leaves it to the desktop.
    void keepScreenOn(bool on);

    // Name of the SDL video driver in use ("x11", "wayland", "offscreen").
    std::string videoDriver() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine
