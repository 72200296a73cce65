#pragma once
// Whether the game fills the screen or runs in a window. The program connects the
// window; without one (a headless run, a test) the wish is only kept.

#include <functional>
#include <optional>
#include <utility>

namespace engine {

class ScreenMode {
public:
    // Asks for full screen (true) or a window; the window follows at once.
    void setFullscreen(bool on) {
        wanted = on;
        if (window) window(on);
    }
    // The last wish, empty when nothing asked yet.
    std::optional<bool> fullscreenWanted() const { return wanted; }

    // What changes the window; empty to disconnect it.
    void connect(std::function<void(bool)> changeWindow) { window = std::move(changeWindow); }

private:
    std::optional<bool> wanted;
    std::function<void(bool)> window;
};

}  // namespace engine
