// The longest shipped level and the same course run end to end until the level is
// ten times as long, each driven by the autopilot, headless, in this process: wall
// microseconds per frame after the first two seconds (the scene is loaded and the car
// rolls) and their ratio (target at most 1.2x: what a frame costs must not grow with
// the level). The long level is written by tools/make_long_level.py into a
// temporary copy of the assets; the shipped files are never touched.

#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "app/Options.h"
#include "app/Program.h"

namespace {

constexpr const char* kLevel = "portarea24";
constexpr long kWarmFrames = 60;

struct Figures {
    long frames = 0;
    double microsecondsPerFrame = 0.0;
    double allocationsPerFrame = 0.0;
};

Figures drive(const std::filesystem::path& assets, const std::filesystem::path& data,
              double seconds) {
    using Clock = std::chrono::steady_clock;
    std::filesystem::remove_all(data);
    app::Options options;
    options.scene = kLevel;
    options.headless = true;
    options.autopilot = true;
    options.untilEnd = true;
    options.seconds = seconds;
    options.dataDir = data;
    options.assets = assets;
    app::Program program(options);
    Clock::time_point warm;
    long long allocationsAtWarm = 0;
    Figures figures;
    program.onFrame([&](long frames) {
        figures.frames = frames;
        if (frames != kWarmFrames) return;
        warm = Clock::now();
        allocationsAtWarm = bench_support::allocationCount();
    });
    std::fflush(stdout);
    program.run();  // prints its own summary line
    const auto end = Clock::now();
    const long measured = figures.frames - kWarmFrames;
    if (measured <= 0) return figures;
    figures.microsecondsPerFrame =
        std::chrono::duration<double, std::micro>(end - warm).count() / double(measured);
    figures.allocationsPerFrame =
        double(bench_support::allocationCount() - allocationsAtWarm) / double(measured);
    return figures;
}

}  // namespace

int main() {
    spdlog::set_level(spdlog::level::warn);
    const std::filesystem::path source = SIDESTUNT_SOURCE_DIR;
    const auto temporary = std::filesystem::temp_directory_path() / "sidestunt-bench-long-level";
    const auto longAssets = temporary / "assets";
    std::filesystem::remove_all(temporary);
    const std::string make = "python3 '" + (source / "tools" / "make_long_level.py").string() +
                             "' '" + longAssets.string() + "' " + kLevel;
    if (std::system(make.c_str()) != 0) {
        std::fprintf(stderr, "long_level: could not write the long level\n");
        return 1;
    }
    std::printf("long_level: %s as shipped and ten times as long, autopilot, headless\n", kLevel);
    const Figures shipped = drive(source / "assets", temporary / "data", 180.0);
    const Figures longer = drive(longAssets, temporary / "data", 1800.0);
    std::filesystem::remove_all(temporary);
    auto row = [](const char* name, const Figures& f) {
        std::printf("  %-8s %6ld frames: %6.1f us per frame, %.2f allocations per frame\n", name,
                    f.frames, f.microsecondsPerFrame, f.allocationsPerFrame);
    };
    row("shipped", shipped);
    row("long", longer);
    std::printf("  ratio long/shipped per frame: %.2fx (target <= 1.2x)\n",
                longer.microsecondsPerFrame / shipped.microsecondsPerFrame);
    return 0;
}
