// Side Stunt: the program. See README.md for its options.

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <exception>

#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    const auto launched = app::Program::Clock::now();
    app::Options options;
    if (auto exitCode = app::parseOptions(argc, argv, options)) return *exitCode;
    if (!options.validate.empty()) return app::validateFiles(options);
    if (options.headless) {
        // Log lines go to stderr so that stdout holds only the summary line.
        spdlog::set_default_logger(spdlog::stderr_color_mt("sidestunt"));
    }
    try {
        app::Program program(options, launched);
        return program.run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sidestunt: %s\n", error.what());
        return 1;
    }
}
