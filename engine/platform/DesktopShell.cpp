/*
 * Finds the user's pictures folder by reading the desktop's user-dirs.dirs file line by line.
 * userDirsFile() picks the file and picturesEntry() turns a line into a path or an empty one; the
 * first line that yields a path decides the result, even if that folder does not exist.
 */
#include "engine/platform/DesktopShell.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace engine {

namespace {

std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr ? std::filesystem::path(home) : std::filesystem::path();
}

std::filesystem::path userDirsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && *config != '\0')
        return std::filesystem::path(config) / "user-dirs.dirs";
    return homeFolder() / ".config" / "user-dirs.dirs";
}

// The file's lines read XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path.
std::filesystem::path picturesEntry(std::string_view line) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    if (!line.starts_with(kKey)) return {};
    std::string_view value = line.substr(kKey.size());
    // The size check keeps a lone quote, which is both front and back, from making size() - 2 wrap
    // around.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    constexpr std::string_view kHome = "$HOME";
    if (value.starts_with(kHome)) {
        std::string_view rest = value.substr(kHome.size());
        // The slash must go: appending an absolute path with / would replace the home folder
        // instead of extending it.
        if (rest.starts_with('/')) rest.remove_prefix(1);
        // "$HOME/" alone names the home folder, which the desktop uses for "no such folder".
        if (rest.empty()) return {};
        return homeFolder() / std::filesystem::path(rest);
    }
    if (!value.starts_with('/')) return {};
    return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path userPicturesFolder() {
    std::ifstream file(userDirsFile());
    std::string line;
    while (std::getline(file, line)) {
        const std::filesystem::path folder = picturesEntry(line);
        if (folder.empty()) continue;
        // With an error code, is_directory() reports a failed lookup as false instead of throwing.
        std::error_code error;
        return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
    }
    return {};
}

}  // namespace engine
