#pragma once
// Where the game's assets are when no option names them: beside the program in a
// build folder, else in the data folder of the installed package.

#include <filesystem>

namespace app {

// <program folder>/assets, else <program folder>/../share/games/sidestunt (wherever
// the package was unpacked), else /usr/share/games/sidestunt, else `lastResort` (a
// program of the build tree that runs from elsewhere, such as a benchmark).
std::filesystem::path installedAssetsFolder(const std::filesystem::path& lastResort);

}  // namespace app
