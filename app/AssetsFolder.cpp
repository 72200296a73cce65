/*
 * Takes the first candidate folder that holds a regular build.json, starting from the running
 * executable's own location, and returns the caller's fallback without checking it.
 */
#include "app/AssetsFolder.h"

namespace app {

namespace {

bool holdsAssets(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    return std::filesystem::is_regular_file(folder / "build.json", error);
}

}  // namespace

std::filesystem::path installedAssetsFolder(const std::filesystem::path& lastResort) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path here = program.parent_path();
        for (const std::filesystem::path& folder :
             {here / "assets", here.parent_path() / "share/games/sidestunt"}) {
            if (holdsAssets(folder)) return folder;
        }
    }
    const std::filesystem::path installed = "/usr/share/games/sidestunt";
    if (holdsAssets(installed)) return installed;
    return lastResort;
}

}  // namespace app
