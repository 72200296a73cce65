#pragma once
// The template files of assets/templates/, read on first use and kept.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Template.h"
#include "engine/scene/LoadError.h"

namespace engine {

class TemplateLibrary {
public:
    explicit TemplateLibrary(std::filesystem::path folder);

    // The template of that name, or null with `error` set (missing file, bad JSON).
    TemplateRef get(std::string_view name, LoadError* error = nullptr);
    // Reads a template from any file (validation of a single file).
    static TemplateRef readFile(const std::filesystem::path& file, std::string name,
                                LoadError* error);
    const std::filesystem::path& folder() const { return root; }

private:
    std::filesystem::path root;
    std::map<std::string, TemplateRef, std::less<>> cache;
};

// The template's root object, parsed now if it was only checked when read; null for
// an asset without one.
const nlohmann::json* templateTree(const TemplateAsset& asset);

// Reads and parses a JSON file; on failure fills `error` and returns false.
bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, LoadError& error);

}  // namespace engine
