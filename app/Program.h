#pragma once
// One run of the game: the world with its systems, the frame loop, and the
// summary line of a headless run.

#include <memory>
#include <string>

#include "app/Options.h"

namespace app {

class Program {
public:
    explicit Program(Options options);
    ~Program();
    // Runs until the window closes or a stop condition of the options is met.
    // Returns the process exit code.
    int run();

private:
    struct Parts;
    Options options;
    std::unique_ptr<Parts> parts;
};

// Checks scene and template files; prints every error. Returns the exit code.
int validateFiles(const Options& options);

std::filesystem::path assetsFolder(const Options& options);

}  // namespace app
