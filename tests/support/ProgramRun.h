#pragma once
// Runs the game's program as a child process, the way a player or a build script
// starts it, and collects what it printed. Every run has a time limit, so a hung
// program fails its test instead of holding the suite.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

struct ProgramRun {
    int status = -1;  // exit code; -1 when the program did not exit by itself
    std::string out;  // standard output
    std::string err;  // standard error
    // The summary line of a headless run (a discarded value when stdout is not one).
    nlohmann::json summary() const;
};

struct ProgramCall {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;  // extra NAME=value pairs for the child
    std::vector<std::string> wrapper;      // a launcher put before the program (xvfb-run)
    int timeLimitSeconds = 600;
};

// The `sidestunt` program this build made.
std::filesystem::path gameProgram();

ProgramRun runProgram(const ProgramCall& call);
// Runs the game with `arguments` and nothing else.
ProgramRun runGame(const std::vector<std::string>& arguments);

// NAME=value pairs that keep the GL driver loaded in a sanitized child which opens
// a window, as KeepGlDriverLoaded.cpp does for test programs; empty in a plain build.
std::vector<std::string> keepGlDriverLoaded();

}  // namespace testing_support
