// The headless input script on arbitrary bytes: read as the program reads
// --input-script, then played for a third of a second, so that every event the
// fuzzer places early reaches the game's input. Whatever the file holds, the axes
// the game reads stay within -1..1.

#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTarget.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/TemporaryFolder.h"

namespace {

const std::filesystem::path& scriptFile() {
    static const testing_support::TemporaryFolder folder;
    static const std::filesystem::path file = folder / "input.json";
    return file;
}

bool withinRange(float value) { return std::isfinite(value) && value >= -1.0f && value <= 1.0f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    spdlog::set_level(spdlog::level::off);
    const std::filesystem::path& file = scriptFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::TypeRegistry registry;
    engine::World world(registry);
    engine::Input input(world);
    world.services().input = &input;
    world.addSystem(input);
    std::string error;
    if (!input.loadScript(file, error)) {
        if (error.find(file.string()) == std::string::npos) __builtin_trap();
        return 0;
    }
    for (int frame = 0; frame < 10; ++frame) {
        world.runFrame(1.0f / 30.0f);
        if (!withinRange(input.axis("Horizontal")) || !withinRange(input.axis("Vertical")))
            __builtin_trap();
        (void)input.pointerPosition();
        (void)input.navigation();
    }
    return 0;
}
