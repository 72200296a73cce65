#pragma once
// What a desktop offers the game besides its window: the clipboard, a short notice
// on screen and the user's pictures folder. An Android build connects none of it
// (present() is false) and shares through the bridge instead.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class DesktopShell {
public:
    struct Services {
        std::function<void(const std::string&)> copyText;   // empty: no clipboard
        std::function<void(const std::string&)> showToast;  // a notice for a few seconds
        std::filesystem::path picturesFolder;
    };

    void connect(Services given) {
        services = std::move(given);
        connected = true;
    }
    // Whether the game runs on a desktop (the program connected its services).
    bool present() const { return connected; }
    bool hasClipboard() const { return static_cast<bool>(services.copyText); }

    void copyText(const std::string& text) const {
        if (services.copyText) services.copyText(text);
    }
    void showToast(const std::string& text) const {
        if (services.showToast) services.showToast(text);
    }
    const std::filesystem::path& picturesFolder() const { return services.picturesFolder; }

private:
    Services services;
    bool connected = false;
};

// The pictures folder the user's desktop names (XDG_PICTURES_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs, as `xdg-user-dir PICTURES` reads it), when it
// is named and exists; empty otherwise. Read from the file: no helper program runs.
std::filesystem::path userPicturesFolder();

}  // namespace engine
