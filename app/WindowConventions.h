#pragma once
// The window behaves as a desktop program's: it opens as large, where and in the
// mode the player left it (the command line's size and full screen win for a run),
// F11 and Alt+Enter switch full screen as the settings panel does, a new size lays
// the game out again, losing the focus during a run pauses it, and its placement
// is kept when it closes.

#include <optional>

#include "app/Options.h"

namespace engine {
class Input;
class Renderer;
class SettingsStore;
class Window;
class World;
struct WindowEvent;
}  // namespace engine

namespace app {

struct WindowPlacement {
    int width = 1280, height = 720;  // drawable pixels
    struct Corner {
        int x = 0, y = 0;  // desktop coordinates
    };
    std::optional<Corner> position;  // empty: wherever the desktop puts it
    bool fullscreen = false;
};

// Remembered sizes outside these are a damaged store, not a player's window.
inline constexpr int kSmallestWindowSide = 200;  // pixels
inline constexpr int kLargestWindowSide = 16384;

// Where and how the window opens: what the command line gave, the rest from the
// remembered window (none when `remembered` is null), else the command line's defaults.
WindowPlacement startPlacement(const Options& options, const engine::SettingsStore* remembered);

class WindowConventions {
public:
    // The world's platform and store serve the window. A headless run neither
    // remembers its window nor pauses for a focus it never had.
    WindowConventions(engine::World& world, const Options& given);
    ~WindowConventions();
    WindowConventions(const WindowConventions&) = delete;
    WindowConventions& operator=(const WindowConventions&) = delete;

    // Size and mode to open the window with.
    const WindowPlacement& placement() const { return opened; }
    // Takes charge of the opened window: its remembered corner and mode, and the
    // full-screen switch the settings use.
    void attach(engine::Window& window);
    // Reads the window's events, keeps its own, hands the rest to the input.
    // False once the window is closing.
    bool pumpEvents(const engine::Renderer& renderer, engine::Input& input);
    // One event of the window; true when it was the window's own (not the game's).
    bool handle(const engine::WindowEvent& event);
    // Writes the window's size and corner into the store; called as it closes.
    void keepPlacement();

private:
    void toggleFullscreen();
    void changeFullscreen(bool on);
    void resized(int width, int height);
    void pauseTheRun();
    void noteWindowedCorner();

    engine::World& world;
    Options options;
    engine::SettingsStore* store = nullptr;  // null: nothing is remembered
    engine::Window* window = nullptr;
    WindowPlacement opened;
    WindowPlacement windowed;  // the last size and corner out of full screen
    bool resizedByPlayer = false;
    // --fullscreen holds the window in full screen until the player switches.
    bool heldFullscreen = false;
    std::optional<bool> storedFullscreen;  // the store's choice as the run began
};

}  // namespace app
