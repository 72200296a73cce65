#include "engine/scene/TemplateLibrary.h"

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

bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, LoadError& error) {
    error.file = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error.message = "cannot open the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& parseError) {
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
