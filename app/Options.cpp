/*
 * Turns the command line into Options and tells the caller whether to run: an empty result means
 * go on, any other is the exit status to stop with. CLI11 checks single options while it parses,
 * helped by the validators here. The date and the camera pose go through the game's own parsers
 * afterwards, and the values that depend on what was given come last. Options is filled in place,
 * so it may be partly written when a status is returned.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/CameraPose.h"

namespace app {

namespace {

// Every command-line mistake exits with this status, whichever check found it.
constexpr int kBadOptionStatus = 2;
// Beyond any screen; larger sizes only make the driver fail later with a vaguer message.
constexpr int kLargestWindow = 16384;

// NaN and infinity pass CLI11's own number checks, and a run of NaN seconds never ends.
const CLI::Validator kFinitePositive(
    [](std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod leaves `end` at the first character it can't use. For "10s" that is the "s",
        // short of the end, so the text is refused.
        const bool whole = !text.empty() && end == text.c_str() + text.size();
        // Text such as "1e999" overflows to infinity, which isfinite refuses along with a typed
        // "inf".
        if (!whole || !std::isfinite(value) || value <= 0.0) {
            return "a finite number above 0, not " + text;
        }
        // For CLI11 an empty string means the value passed; any other text is the error message.
        return std::string();
    },
    "POSITIVE");

// An empty path would name the current folder and scatter the game's files there.
const CLI::Validator kNotEmpty(
    [](std::string& text) { return text.empty() ? std::string("an empty path") : std::string(); },
    "PATH");

// CLI11 reads "-1" into an unsigned seed as its largest value; a seed is written as digits.
const CLI::Validator kDigits(
    [](std::string& text) {
        // Signs, spaces and decimal points are refused as well as letters. Whether the number fits
        // the seed's type is left to CLI11's conversion.
        const bool digits =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        return digits ? std::string() : "a whole number of digits, not " + text;
    },
    "DIGITS");

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Side Stunt: a side-on car stunt game"};
    cli.set_version_flag("--version", std::string("sidestunt ") + SIDESTUNT_VERSION);
    // Each option is bound by reference: parse() writes straight into `options`, and an option not
    // given leaves the caller's value as it was.
    cli.add_option("--scene", options.scene, "Scene to start in (default: build index 0)");
    cli.add_flag("--headless", options.headless,
                 "Run without a window or sound card, with a fixed frame time of 1/30 s");
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds,
                   "Stop after S seconds of the run, paused or not (headless: 30 frames a second)")
        ->check(kFinitePositive);
    cli.add_flag("--until-end", options.untilEnd,
                 "Stop when the run ends (default time limit 180 s)");
    cli.add_flag("--autopilot", options.autopilot, "Let the autopilot drive");
    cli.add_option("--data-dir", options.dataDir, "Folder of the saved progress")->check(kNotEmpty);
    cli.add_option("--assets", options.assets, "Folder of the game's assets")->check(kNotEmpty);
    cli.add_option("--validate", options.validate,
                   "Check scene and template files, print every error and exit");
    cli.add_option("--screenshot", options.screenshot,
                   "Write a frame to this PNG file (after --frames N) and quit")
        ->check(kNotEmpty);
    cli.add_option("--camera-pose", options.cameraPose,
                   "Draw every frame from this main-camera pose, X,Y,Z,PITCH,YAW[,FOV] (metres, "
                   "degrees), without the interface");
    cli.add_option("--input-script", options.inputScript, "Timed input events (JSON) to play")
        ->check(kNotEmpty);
    cli.add_option("--audio-out", options.audioOut,
                   "Write the mixed sound of a headless run to this WAV file")
        ->check(kNotEmpty);
    cli.add_option("--record", options.record, "Also write the run's replay to this file")
        ->check(kNotEmpty);
    cli.add_option("--replay", options.replay,
                   "Play this replay back (its level, car and seed; no progress is saved)")
        ->check(kNotEmpty);
    cli.add_flag("--benchmark", options.benchmark,
                 "With --replay in a window: draw the playback as fast as it can (no frame "
                 "pacing, no vsync) and print frames, seconds and frames per second");
    // The transformer swaps the name for its number before the conversion to int, so "high" is
    // stored as 2. It takes the mapped numbers too, and refuses other text.
    cli.add_option("--quality", options.quality,
                   "Drawing quality: low, medium or high (default: chosen by the window's size)")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, int>{{"low", 0}, {"medium", 1}, {"high", 2}}));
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
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers")->check(kDigits);
    cli.add_option("--width", options.width, "Window width in pixels")
        ->check(CLI::Range(1, kLargestWindow));
    cli.add_option("--height", options.height, "Window height in pixels")
        ->check(CLI::Range(1, kLargestWindow));
    cli.add_flag("--fullscreen", options.fullscreen, "Full screen");
    // Bound by reference like the rest, so it has to live until parse() is done. It is kept as
    // text here because the game's own date parser reads it afterwards.
    std::string date;
    cli.add_option("--date", date, "Today's date for the game, YYYY-MM-DD (daily bonus)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version requests also arrive as exceptions, with status 0. exit() prints the
        // fitting text, and 0 is returned as a status, so the program ends instead of starting.
        // CLI11's various error codes all become 2.
        const int status = cli.exit(error);
        return status == 0 ? 0 : kBadOptionStatus;
    }
    // An empty date is treated as not given.
    if (!date.empty()) {
        options.date = engine::parseLocalDate(date);
        if (!options.date) {
            std::fprintf(stderr, "--date: '%s' is not a date of the form YYYY-MM-DD\n",
                         date.c_str());
            return kBadOptionStatus;
        }
    }
    // The values alone can't tell a size typed on the command line from an equal default, so
    // whether each option appeared is recorded apart.
    options.widthGiven = cli.count("--width") > 0;
    options.heightGiven = cli.count("--height") > 0;
    options.fullscreenGiven = cli.count("--fullscreen") > 0;
    // The parsed pose is dropped here, as only its form is being checked; Options keeps the text.
    if (options.cameraPose && !parsePose(*options.cameraPose)) {
        std::fprintf(stderr, "--camera-pose: '%s' is not X,Y,Z,PITCH,YAW or X,Y,Z,PITCH,YAW,FOV\n",
                     options.cameraPose->c_str());
        return kBadOptionStatus;
    }
    // A limit given by hand wins: --until-end with --seconds 60 stops at 60, and --until-end alone
    // at 180.
    if (options.untilEnd && !options.seconds) options.seconds = 180.0;
    return std::nullopt;
}

}  // namespace app
