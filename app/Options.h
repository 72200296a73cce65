#pragma once
// The program's command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Device.h"

namespace app {

struct Options {
    std::string scene;              // start scene; empty: build index 0
    bool headless = false;          // no window, no sound device, fixed 1/30 s frames
    std::optional<long> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop after this much of the run (frames headless)
    bool untilEnd = false;          // stop when the run ends
    bool autopilot = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::vector<std::filesystem::path> validate;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::string> cameraPose;  // "X,Y,Z,PITCH,YAW[,FOV]": the main camera's pose
    std::optional<std::filesystem::path> inputScript;
    std::optional<std::filesystem::path> audioOut;
    std::optional<std::filesystem::path> record;  // also write the run's replay here
    std::optional<std::filesystem::path> replay;  // play this replay back
    bool benchmark = false;  // with replay in a window: draw as fast as it can, print fps
    // 0 low, 1 medium, 2 high; empty: the display settings choose by the window's size.
    std::optional<int> quality;
    std::string channel;
    bool sdkFail = false;
    bool demoBuild = false;
    bool developer = false;  // the developer keys act (free coins, wiping progress)
    // Pages the menu's link buttons open; empty: the button opens nothing.
    std::string developerPage;
    std::string socialPage;
    std::string siblingGame;
    unsigned long long seed = 0x5EED5EEDull;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::optional<engine::LocalDate> date;  // today's date for the game; empty: the system's
    // Which of the three the command line gave: those win over the remembered window.
    bool widthGiven = false, heightGiven = false, fullscreenGiven = false;
};

// Parses argv; on --help or a bad option prints and returns the exit code to use.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace app
