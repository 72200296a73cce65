#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/CameraPose.h"

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Side Stunt: a side-on car stunt game"};
    cli.set_version_flag("--version", std::string("sidestunt ") + SIDESTUNT_VERSION);
    cli.add_option("--scene", options.scene, "Scene to start in (default: build index 0)");
    cli.add_flag("--headless", options.headless,
                 "Run without a window or sound card, with a fixed frame time of 1/30 s");
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds,
                   "Stop after S seconds of the run, paused or not (headless: 30 frames a second)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--until-end", options.untilEnd,
                 "Stop when the run ends (default time limit 180 s)");
    cli.add_flag("--autopilot", options.autopilot, "Let the autopilot drive");
    cli.add_option("--data-dir", options.dataDir, "Folder of the saved progress");
    cli.add_option("--assets", options.assets, "Folder of the game's assets");
    cli.add_option("--validate", options.validate,
                   "Check scene and template files, print every error and exit");
    cli.add_option("--screenshot", options.screenshot,
                   "Write a frame to this PNG file (after --frames N) and quit");
    cli.add_option("--camera-pose", options.cameraPose,
                   "Draw every frame from this main-camera pose, X,Y,Z,PITCH,YAW[,FOV] (metres, "
                   "degrees), without the interface");
    cli.add_option("--input-script", options.inputScript, "Timed input events (JSON) to play");
    cli.add_option("--audio-out", options.audioOut,
                   "Write the mixed sound of a headless run to this WAV file");
    cli.add_option("--record", options.record, "Also write the run's replay to this file");
    cli.add_option("--replay", options.replay,
                   "Play this replay back (its level, car and seed; no progress is saved)");
    cli.add_option("--channel", options.channel, "Publisher channel the simulated SDK reports");
    cli.add_flag("--sdk-fail", options.sdkFail, "The simulated SDK fails every ad request");
    cli.add_flag("--demo-build", options.demoBuild, "Build without the publisher SDK");
    cli.add_flag("--dev", options.developer,
                 "Developer keys: P adds coins, Q erases the saved progress");
    cli.add_option("--developer-page", options.developerPage,
                   "Address the more-games button opens (default: none)");
    cli.add_option("--social-page", options.socialPage,
                   "Address the like button opens (default: none)");
    cli.add_option("--sibling-game", options.siblingGame,
                   "Address the other-game button opens (default: none)");
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers");
    cli.add_option("--width", options.width, "Window width in pixels")->check(CLI::PositiveNumber);
    cli.add_option("--height", options.height, "Window height in pixels")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--fullscreen", options.fullscreen, "Full screen");
    std::string date;
    cli.add_option("--date", date, "Today's date for the game, YYYY-MM-DD (daily bonus)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }
    if (!date.empty()) {
        options.date = engine::parseLocalDate(date);
        if (!options.date) {
            std::fprintf(stderr, "--date: '%s' is not a date of the form YYYY-MM-DD\n",
                         date.c_str());
            return 2;
        }
    }
    if (options.cameraPose && !parsePose(*options.cameraPose)) {
        std::fprintf(stderr, "--camera-pose: '%s' is not X,Y,Z,PITCH,YAW or X,Y,Z,PITCH,YAW,FOV\n",
                     options.cameraPose->c_str());
        return 2;
    }
    if (options.untilEnd && !options.seconds) options.seconds = 180.0;
    return std::nullopt;
}

}  // namespace app
