#pragma once
// Builds scene objects from the JSON of a scene or template file, with the world's
// hooks held, and resolves their references once everything exists. The caller
// then releases the hooks (success) or discards what was built (failure).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/scene/LoadError.h"

namespace engine {

class TemplateLibrary;

class ObjectBuilder {
public:
    ObjectBuilder(World& world, TemplateLibrary* templates, std::string file);

    // Builds one object description (plain object or template instance) under
    // `parent`. Returns the new root, or null when it could not be built.
    SceneObject* build(const nlohmann::json& description, Transform* parent);
    // Builds a copy of a template under `parent`.
    SceneObject* buildTemplate(const TemplateAsset& asset, Transform* parent);
    // Resolves every reference read so far. `sceneRoots`: look-ups of absolute
    // paths go through them (scene files); template files use relative paths.
    void resolveReferences();
    // Also run each component's own validation (scene validation only).
    void validateComponents(const std::vector<SceneObject*>& roots);

    const LoadErrors& errors() const { return problems; }
    bool failed() const { return !problems.empty(); }
    std::vector<SceneObject*> sceneRoots;

private:
    class Resolver;
    struct Scope {
        SceneObject* templateRoot = nullptr;  // null: scene scope (absolute paths)
        size_t firstPending = 0;
    };

    SceneObject* buildObject(const nlohmann::json& description, Transform* parent,
                             SceneObject* templateRoot);
    SceneObject* buildInstance(const nlohmann::json& description, Transform* parent,
                               SceneObject* templateRoot);
    SceneObject* buildFromAsset(const TemplateAsset& asset, Transform* parent);
    void readPose(const nlohmann::json& description, SceneObject& object);
    void readComponent(const nlohmann::json& description, SceneObject& object,
                       SceneObject* templateRoot);
    void applyOverrides(const nlohmann::json& overrides, SceneObject& instanceRoot,
                        SceneObject* templateRoot);
    bool readFields(const nlohmann::json& description, Component& part, const TypeInfo& info,
                    SceneObject& object, SceneObject* scopeRoot);
    void fail(const SceneObject* object, std::string field, std::string message);

    World& world;
    TemplateLibrary* templates;
    std::string file;
    LoadErrors problems;
    struct PendingIn {
        ReadContext::PendingReference reference;
        SceneObject* scopeRoot;  // null: absolute path
        std::string objectPath;
    };
    std::vector<PendingIn> pending;
    int instanceDepth = 0;
    int objectsBuilt = 0;
};

}  // namespace engine
