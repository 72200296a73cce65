#include "engine/scene/TemplateLibrary.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/scene/JsonCheck.h"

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

// The file's bytes, read straight into the string the parser reads from. A file that
// grew since its size was taken is read to its end all the same.
std::string readWhole(std::ifstream& in, std::uintmax_t expectedSize) {
    std::string text(static_cast<size_t>(expectedSize), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    char more[4096];
    while (in.read(more, sizeof more) || in.gcount() > 0)
        text.append(more, static_cast<size_t>(in.gcount()));
    return text;
}

// Reads the file's text, refusing one that cannot be opened or is too large.
bool readText(const std::filesystem::path& file, std::string& text, LoadError& error) {
    error.file = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error.message = "cannot open the file";
        return false;
    }
    std::error_code sizeUnknown;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeUnknown);
    if (size > kLargestFile && !sizeUnknown) {
        error.message = "larger than " + std::to_string(kLargestFile >> 20) + " MiB";
        return false;
    }
    text = readWhole(in, sizeUnknown ? 0 : size);
    return true;
}

bool parseText(const std::string& text, nlohmann::json& out, LoadError& error) {
    // Nesting is refused while parsing, before a deep tree exists that building,
    // checking or even destroying would have to recurse through. Text the quick check
    // passes cannot trip it, and is spared the cost of asking at every value.
    const auto depthCheck = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kDeepestNesting) throw TooDeep{};
        return true;
    };
    try {
        if (surelyValidJson(text, kDeepestNesting)) {
            out = nlohmann::json::parse(text);
        } else {
            out = nlohmann::json::parse(text, depthCheck);
        }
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

}  // namespace

bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, LoadError& error) {
    std::string text;
    return readText(file, text, error) && parseText(text, out, error);
}

const nlohmann::json* templateTree(const TemplateAsset& asset) {
    if (!asset.root && !asset.unparsed.empty()) {
        // The text passed the quick check when the template was read, so the parser
        // takes it as it is.
        asset.root = std::make_shared<const nlohmann::json>(nlohmann::json::parse(asset.unparsed));
        asset.unparsed = std::string();
    }
    return asset.root.get();
}

TemplateLibrary::TemplateLibrary(std::filesystem::path folder) : root(std::move(folder)) {}

TemplateRef TemplateLibrary::readFile(const std::filesystem::path& file, std::string name,
                                      LoadError* error) {
    LoadError problem;
    auto asset = std::make_shared<TemplateAsset>();
    asset->name = std::move(name);
    asset->file = file.string();
    std::string text;
    if (!readText(file, text, problem)) {
        if (error != nullptr) *error = problem;
        return nullptr;
    }
    // A level names templates it may never spawn (the cars the player did not pick):
    // text that is surely one valid object is kept and parsed when first needed.
    if (surelyValidJson(text, kDeepestNesting) && opensAnObject(text)) {
        asset->unparsed = std::move(text);
        return asset;
    }
    auto json = std::make_shared<nlohmann::json>();
    if (!parseText(text, *json, problem)) {
        if (error != nullptr) *error = problem;
        return nullptr;
    }
    if (!json->is_object()) {
        problem.message = "a template file holds one object";
        if (error != nullptr) *error = problem;
        return nullptr;
    }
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
