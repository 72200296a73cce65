#pragma once
// One run of the game: the world with its systems, the frame loop, and the
// summary line of a headless run.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

class Program {
public:
    using Clock = std::chrono::steady_clock;

    // `launched`: when main() began (app/StartupClock.h counts from there).
    explicit Program(Options options, Clock::time_point launched = Clock::now());
    ~Program();
    // Runs until the window closes or a stop condition of the options is met.
    // Returns the process exit code.
    int run();
    // Called after every frame with the number of frames run so far (benchmarks).
    void onFrame(std::function<void(long)> observer) { frameObserver = std::move(observer); }
    // The run's world, for observers that look into it between frames.
    engine::World& world();

private:
    struct Parts;
    // The end --until-end waits for: the scorecard's buttons, or after a run
    // through the menus, the menu again.
    bool runEnded() const;

    Options options;
    Clock::time_point launched;
    std::unique_ptr<Parts> parts;
    std::function<void(long)> frameObserver;
};

// Checks scene and template files; prints every error. Returns the exit code.
int validateFiles(const Options& options);

std::filesystem::path assetsFolder(const Options& options);

}  // namespace app
