// Each level of the build list played by the autopilot, headless, in this process:
// game seconds simulated per wall second (target at least 1500) and heap allocations
// per frame in play (target 0): from two seconds in, when the scene is loaded (the
// fly-over and the count-down are play too), to the frame before the car crosses the
// finish line (or is wrecked).
// The speed is the loop's alone: from the end of the first frame to the end of the run.
// Building the program, loading the scene and that first frame are timed apart (the
// load), so a level's start-up does not hide in its speed.
// What the finish brings once (the scorecard's stars and buttons, the replay written
// to the data folder) is counted apart, as allocations from the finish to the end.
//
// Levels named on the command line run alone, in the order given. An allocation in
// play calls bench_support::allocationWatched(), so the debugger shows where each
// comes from:
//   printf 'break bench_support::allocationWatched\ncommands 1\nbt 12\ncontinue\nend\nrun\n' >
//   w.gdb gdb -batch -x w.gdb --args ./level_run desert01

#include <spdlog/spdlog.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/Options.h"
#include "app/Program.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "vehicle/CarUserControl.h"

namespace {

constexpr long kWarmFrames = 60;  // two seconds: the scene is loaded and the car spawned

// Waiting for the start signal, or driving.
bool inPlay(PlayerStates state) {
    return state == PlayerStates::Idle || state == PlayerStates::Alive;
}

struct LevelFigures {
    std::string level;
    long frames = 0;
    double loadSeconds = 0.0;  // the program built, the scene loaded, the first frame run
    double loopSeconds = 0.0;  // every later frame to the end of the run
    long playFrames = 0;       // after the warm-up, before the finish
    long long playAllocations = 0;
    long long endAllocations = 0;  // from the finish frame to the end of the run

    double timesRealTime() const {
        const double gameSeconds = double(std::max(0L, frames - 1)) / 30.0;
        return loopSeconds > 0.0 ? gameSeconds / loopSeconds : 0.0;
    }
    double perPlayFrame() const {
        return playFrames > 0 ? double(playAllocations) / double(playFrames) : 0.0;
    }
    double perFrameAfterWarmUp() const {
        return frames > kWarmFrames
                   ? double(playAllocations + endAllocations) / double(frames - kWarmFrames)
                   : 0.0;
    }
};

LevelFigures drive(const std::filesystem::path& assets, const std::filesystem::path& data,
                   const std::string& level) {
    std::filesystem::remove_all(data);
    const auto start = std::chrono::steady_clock::now();
    auto loopStart = start;
    app::Options options;
    options.scene = level;
    options.headless = true;
    options.autopilot = true;
    options.untilEnd = true;
    options.seconds = 180.0;
    options.dataDir = data;
    options.assets = assets;
    app::Program program(options);
    LevelFigures figures;
    figures.level = level;
    long long atWarm = 0;
    long long atFrameEnd = 0;  // the count when the frame before ended
    long long atFinish = -1;
    engine::Ref<CarUserControl> car;
    program.onFrame([&](long frames) {
        figures.frames = frames;
        if (frames == 1) loopStart = std::chrono::steady_clock::now();
        const long long now = bench_support::allocationCount();
        if (frames == kWarmFrames) {
            atWarm = now;
            bench_support::watchAllocations(true);
        }
        if (frames > kWarmFrames && atFinish < 0) {
            if (!car) car = program.world().findComponent<CarUserControl>();
            if (!car || !inPlay(car->currentState)) {
                atFinish = atFrameEnd;
                figures.playFrames = frames - 1 - kWarmFrames;
                bench_support::watchAllocations(false);
            }
        }
        atFrameEnd = now;
    });
    std::fflush(stdout);
    // The program prints its own summary line.
    program.run();
    const auto end = std::chrono::steady_clock::now();
    if (figures.frames == 0) loopStart = end;
    figures.loadSeconds = std::chrono::duration<double>(loopStart - start).count();
    figures.loopSeconds = std::chrono::duration<double>(end - loopStart).count();
    const long long atEnd = bench_support::allocationCount();
    bench_support::watchAllocations(false);
    if (atFinish < 0) {  // never finished: all of it was play
        atFinish = atEnd;
        figures.playFrames = std::max(0L, figures.frames - kWarmFrames);
    }
    figures.playAllocations = atFinish - atWarm;
    figures.endAllocations = atEnd - atFinish;
    return figures;
}

void printWorstAndMean(const std::vector<LevelFigures>& all, const char* what,
                       double (LevelFigures::*figure)() const) {
    const LevelFigures* worst = &all.front();
    double sum = 0.0;
    for (const LevelFigures& level : all) {
        sum += (level.*figure)();
        if ((level.*figure)() > (worst->*figure)()) worst = &level;
    }
    std::printf("  %s: worst %.2f (%s), mean %.2f\n", what, (worst->*figure)(),
                worst->level.c_str(), sum / double(all.size()));
}

}  // namespace

int main(int argc, char** argv) {
    spdlog::set_level(spdlog::level::warn);
    const std::filesystem::path assets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";
    std::ifstream in(assets / "build.json");
    const nlohmann::json build = nlohmann::json::parse(in);
    const auto data = std::filesystem::temp_directory_path() / "sidestunt-bench-levels";
    std::vector<std::string> levels(argv + 1, argv + argc);
    if (levels.empty()) {
        for (size_t i = 2; i < build["scenes"].size(); ++i) levels.push_back(build["scenes"][i]);
    }
    std::printf("level_run: levels driven by the autopilot, headless\n");
    std::vector<LevelFigures> all;
    for (const std::string& level : levels) {
        const LevelFigures& figures = all.emplace_back(drive(assets, data, level));
        const double loopGameSeconds = double(std::max(0L, figures.frames - 1)) / 30.0;
        std::printf(
            "  %-11s %6.1f game s in %5.3f wall s: %6.0fx real time (load %5.3f s); %.2f "
            "allocations per frame in play (%ld frames), %lld from the finish to the end\n",
            level.c_str(), loopGameSeconds, figures.loopSeconds, figures.timesRealTime(),
            figures.loadSeconds, figures.perPlayFrame(), figures.playFrames,
            figures.endAllocations);
    }
    std::filesystem::remove_all(data);
    if (all.empty()) return 0;
    const auto slowest = std::min_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.timesRealTime() < b.timesRealTime();
    });
    double speedSum = 0.0;
    double loadSum = 0.0;
    for (const LevelFigures& level : all) {
        speedSum += level.timesRealTime();
        loadSum += level.loadSeconds;
    }
    std::printf("  times real time, loop only (target 1500): slowest %.0f (%s), mean %.0f\n",
                slowest->timesRealTime(), slowest->level.c_str(), speedSum / double(all.size()));
    std::printf("  load, the first frame included: mean %.3f s\n", loadSum / double(all.size()));
    printWorstAndMean(all, "allocations per frame in play (target 0)", &LevelFigures::perPlayFrame);
    printWorstAndMean(all, "allocations per frame after warm-up, the finish included",
                      &LevelFigures::perFrameAfterWarmUp);
    return 0;
}
