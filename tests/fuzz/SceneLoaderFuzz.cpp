// Scene and template files on arbitrary bytes, as the game meets them: checked as
// --validate checks them, then started headless for a few frames in a copy of the
// shipped assets. An input with an "objects" list is a scene; anything else is the
// template "FuzzTemplate", started in a scene that holds one copy of it. Whatever
// the file holds, nothing crashes, and a file the check passes is a file that loads.

#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "FuzzTarget.h"
#include "app/Options.h"
#include "app/Program.h"
#include "app/Registration.h"
#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr const char* kScene = "fuzz";
constexpr const char* kTemplate = "FuzzTemplate";

// A folder whose entries stand for the shipped assets' (links), with scenes/ and
// templates/ as folders of their own so that the input can be added to them.
class AssetsCopy {
public:
    AssetsCopy() {
        const std::filesystem::path shipped = SIDESTUNT_SOURCE_DIR "/assets";
        std::filesystem::create_directory(assets());
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            const std::filesystem::path name = entry.path().filename();
            if (name == "scenes" || name == "templates") {
                std::filesystem::create_directory(assets() / name);
                for (const auto& file : std::filesystem::directory_iterator(entry.path()))
                    std::filesystem::create_symlink(file.path(),
                                                    assets() / name / file.path().filename());
            } else {
                std::filesystem::create_symlink(entry.path(), assets() / name);
            }
        }
        app::registerAllTypes(types);
    }
    std::filesystem::path assets() const { return folder / "assets"; }
    std::filesystem::path data() const { return folder / "data"; }
    std::filesystem::path scene() const {
        return assets() / "scenes" / (std::string(kScene) + ".json");
    }
    std::filesystem::path templateFile() const {
        return assets() / "templates" / (std::string(kTemplate) + ".json");
    }
    const engine::TypeRegistry& registry() const { return types; }

private:
    testing_support::TemporaryFolder folder;
    engine::TypeRegistry types;
};

const AssetsCopy& assetsCopy() {
    static const AssetsCopy copy;
    return copy;
}

bool isScene(std::string_view bytes) {
    const nlohmann::json content = nlohmann::json::parse(bytes, nullptr, false);
    return content.is_object() && content.contains("objects");
}

void write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int startHeadless(const AssetsCopy& copy) {
    std::filesystem::remove_all(copy.data());
    app::Options options;
    options.scene = kScene;
    options.headless = true;
    options.frames = 3;
    options.assets = copy.assets();
    options.dataDir = copy.data();
    app::Program program(options);
    return program.run();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    spdlog::set_level(spdlog::level::off);
    const AssetsCopy& copy = assetsCopy();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::filesystem::path checked;
    if (isScene(bytes)) {
        checked = copy.scene();
        write(checked, bytes);
    } else {
        checked = copy.templateFile();
        write(checked, bytes);
        write(copy.scene(), R"({"objects": [{"template": "FuzzTemplate"}]})");
    }
    const engine::LoadErrors errors =
        engine::SceneManager::validateFile(copy.registry(), copy.assets(), checked);
    const int status = startHeadless(copy);
    if (errors.empty() && status != 0) __builtin_trap();
    return 0;
}
