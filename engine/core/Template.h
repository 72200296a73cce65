#pragma once
// A template: an object tree described in a template file (assets/templates/),
// copied into the scene by engine::spawn (engine/scene/SceneManager.h).

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

struct TemplateAsset {
    std::string name;  // file name without extension, e.g. "Bomb"
    std::string file;  // path it was read from, for error messages
    // The template's root object. A level names templates it may never spawn, so a
    // file that was surely one valid object when read keeps its text in `unparsed`
    // until the first use parses it (engine::templateTree, engine/scene).
    mutable std::shared_ptr<const nlohmann::json> root;
    mutable std::string unparsed;
};
using TemplateRef = std::shared_ptr<const TemplateAsset>;

inline const std::string& templateName(const TemplateAsset& asset) { return asset.name; }

}  // namespace engine
