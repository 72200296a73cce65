#pragma once
// Services of the device the game runs on: the request to end the program, which
// the main loop polls after each frame, whether this is a developer's run, the
// full-screen switch, the display settings, the desktop's services, the folder
// the game keeps its data in, the device's date and screen sleep, and the web
// pages the game's buttons open.

#include <filesystem>
#include <utility>

#include "engine/platform/DesktopShell.h"
#include "engine/platform/Device.h"
#include "engine/platform/Display.h"
#include "engine/platform/Links.h"
#include "engine/platform/ScreenMode.h"

namespace engine {

class Platform {
public:
    // Asks the program to end after the current frame (the Back key's quit, the
    // SDK's exit flow). Cannot be withdrawn.
    void requestQuit() { quitWanted = true; }
    // Whether something asked the program to end.
    bool quitRequested() const { return quitWanted; }

    // The developer keys (free coins, wiping the saved progress, sound tests) act
    // only in a run started as a developer's.
    void allowDeveloperKeys(bool allowed) { developerKeysAllowed = allowed; }
    bool developerKeys() const { return developerKeysAllowed; }

    ScreenMode screen;
    Display display;
    DesktopShell desktop;

    // The app's persistent data folder (where the saved progress lives); captures
    // the game keeps for itself go there.
    void setDataFolder(std::filesystem::path folder) { dataPath = std::move(folder); }
    const std::filesystem::path& dataFolder() const { return dataPath; }

    // Today's date (a test or --date may set it) and the screen's sleep timeout.
    Device device;
    // The configured addresses of the developer page, social page and sibling game.
    Links links;

private:
    std::filesystem::path dataPath;
    bool quitWanted = false;
    bool developerKeysAllowed = false;
};

}  // namespace engine
