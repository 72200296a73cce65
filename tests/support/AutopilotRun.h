#pragma once
// A headless run of a real level driven by the autopilot, in the test's own process
// through the program's code (link sidestunt_program). Callers add how it ends: the
// scorecard (`untilEnd`), a number of frames, or both.

#include <filesystem>
#include <string>

#include "app/Options.h"

namespace testing_support {

inline app::Options autopilotRun(const std::string& scene, const std::filesystem::path& data) {
    app::Options options;
    options.scene = scene;
    options.headless = true;
    options.autopilot = true;
    options.dataDir = data;
    return options;
}

}  // namespace testing_support
