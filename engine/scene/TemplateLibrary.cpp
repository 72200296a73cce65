#include "engine/scene/TemplateLibrary.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

std::string LoadError::describe() const {
    std::string text = file;
    if (!objectPath.empty()) text += ": " + objectPath;
    if (!field.empty()) text += ": " + field;
    return text + ": " + message;
}

namespace {

// Far beyond any scene or template we ship (the largest is under 100 KiB and 14
// levels deep), and small enough that reading and building stay quick.
constexpr std::uintmax_t kLargestFile = 4u << 20;
constexpr int kDeepestNesting = 64;

struct TooDeep {};

}  // namespace

bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, LoadError& error) {
    error.file = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error.message = "cannot open the file";
        return false;
    }
    std::error_code sizeUnknown;
    if (std::filesystem::file_size(file, sizeUnknown) > kLargestFile && !sizeUnknown) {
        error.message = "larger than " + std::to_string(kLargestFile >> 20) + " MiB";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Nesting is refused while parsing, before a deep tree exists that building,
    // checking or even destroying would have to recurse through.
    const auto depthCheck = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kDeepestNesting) throw TooDeep{};
        return true;
    };
    try {
        out = nlohmann::json::parse(text.str(), depthCheck);
    } catch (const TooDeep&) {
        error.message = "nested more than " + std::to_string(kDeepestNesting) + " levels deep";
        return false;
    } catch (const nlohmann::json::exception& parseError) {
        // parse_error, and out_of_range for a number such as 1e400.
        error.message = std::string("not valid JSON: ") + parseError.what();
        return false;
    }
    return true;
}

TemplateLibrary::TemplateLibrary(std::filesystem::path folder) : root(std::move(folder)) {}

TemplateRef TemplateLibrary::readFile(const std::filesystem::path& file, std::string name,
                                      LoadError* error) {
    LoadError problem;
    auto json = std::make_shared<nlohmann::json>();
    if (!readJsonFile(file, *json, problem)) {
        if (error != nullptr) *error = problem;
        return nullptr;
    }
    if (!json->is_object()) {
        problem.message = "a template file holds one object";
        if (error != nullptr) *error = problem;
        return nullptr;
    }
    auto asset = std::make_shared<TemplateAsset>();
    asset->name = std::move(name);
    asset->file = file.string();
    asset->root = std::move(json);
    return asset;
}

TemplateRef TemplateLibrary::get(std::string_view name, LoadError* error) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Template names are plain file names: nothing may climb out of the folder.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        if (error != nullptr)
            *error = {root.string(), "", "", "bad template name '" + std::string(name) + "'"};
        return nullptr;
    }
    TemplateRef asset = readFile(root / (std::string(name) + ".json"), std::string(name), error);
    if (asset) cache.emplace(std::string(name), asset);
    return asset;
}

}  // namespace engine
