// Each level of the build list played by the autopilot, headless, in this process:
// game seconds simulated per wall second (target at least 300) and heap allocations
// per frame after the first second of driving (target 0).

#include <spdlog/spdlog.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "app/Options.h"
#include "app/Program.h"

int main() {
    spdlog::set_level(spdlog::level::warn);
    const std::filesystem::path assets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";
    std::ifstream in(assets / "build.json");
    const nlohmann::json build = nlohmann::json::parse(in);
    const auto data = std::filesystem::temp_directory_path() / "sidestunt-bench-levels";
    std::printf("level_run: levels driven by the autopilot, headless\n");
    for (size_t i = 2; i < build["scenes"].size(); ++i) {
        const std::string level = build["scenes"][i];
        std::filesystem::remove_all(data);
        app::Options options;
        options.scene = level;
        options.headless = true;
        options.autopilot = true;
        options.untilEnd = true;
        options.seconds = 180.0;
        options.dataDir = data;
        options.assets = assets;
        app::Program program(options);
        constexpr long kWarmFrames = 60;  // two seconds: the scene is loaded and the car rolls
        long long allocationsAtWarm = 0;
        long framesRun = 0;
        program.onFrame([&](long frames) {
            framesRun = frames;
            if (frames == kWarmFrames) allocationsAtWarm = bench_support::allocationCount();
        });
        std::fflush(stdout);
        const auto start = std::chrono::steady_clock::now();
        // The program prints its own summary line.
        program.run();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long long allocated = bench_support::allocationCount() - allocationsAtWarm;
        const double gameSeconds = framesRun / 30.0;
        std::printf(
            "  %-11s %6.1f game s in %5.2f wall s: %6.0fx real time; %.2f allocations per frame "
            "after warm-up\n",
            level.c_str(), gameSeconds, wall, gameSeconds / wall,
            framesRun > kWarmFrames ? double(allocated) / double(framesRun - kWarmFrames) : 0.0);
    }
    std::filesystem::remove_all(data);
    return 0;
}
