#pragma once
// Scenes: the build list (assets/build.json), loading by name or build index,
// synchronously (between this frame and the next) or asynchronously with progress,
// and template copies. A load that fails is logged and the current scene stays.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/TemplatePool.h"

namespace engine {

// Progress of an asynchronous load: 0 to 0.9 while the file is read and checked,
// then it waits for allowActivation; activation takes it to 1 and done.
class AsyncLoad {
public:
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    bool failed() const { return failure; }
    bool allowActivation = true;

private:
    friend class SceneManager;
    std::string sceneName;
    int buildIndex = -1;
    int step = 0;
    float progressValue = 0.0f;
    bool done = false;
    bool failure = false;
    std::string text;
    nlohmann::json parsed;
};

class SceneManager : public WorldSystem {
public:
    // `assets`: the folder holding build.json, scenes/ and templates/.
    SceneManager(World& world, std::filesystem::path assets);
    ~SceneManager() override;

    const std::vector<std::string>& buildList() const { return scenes; }
    int buildIndexOf(std::string_view name) const;  // -1 when not in the list
    std::filesystem::path sceneFile(std::string_view name) const;
    TemplateLibrary& templates() { return library; }
    // Copies of templates kept for reuse by the effects made during play.
    TemplatePool& copies() { return pool; }
    const std::filesystem::path& assetsFolder() const { return assets; }

    // Loads at once, replacing the current scene; false (logged) on failure.
    bool loadNow(std::string_view name);
    // Requests a load at the start of the next frame.
    void load(std::string_view name);
    void load(int buildIndex);
    std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
    std::shared_ptr<AsyncLoad> loadAsync(int buildIndex);
    // Reloads the active scene at the start of the next frame.
    void reload();
    // The errors of the last failed load.
    const LoadErrors& lastErrors() const { return errors; }
    // Number of scene loads completed, for callers that wait for one.
    int loadsCompleted() const { return completed; }

    // Checks a scene or template file without changing the world.
    static LoadErrors validateFile(const TypeRegistry& registry,
                                   const std::filesystem::path& assets,
                                   const std::filesystem::path& file);
    // Checks a template of this manager's library as validateFile checks its file,
    // with the templates it refers to as already read rather than read again.
    LoadErrors validateTemplate(const TemplateAsset& asset);

    void beforeFrame() override;
    void frameStart() override;

private:
    bool activate(const std::string& name, int buildIndex, const nlohmann::json& scene);
    void stepAsync();

    World& world;
    std::filesystem::path assets;
    std::vector<std::string> scenes;
    TemplateLibrary library;
    TemplatePool pool{world};
    std::optional<std::string> pendingLoad;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads;
    LoadErrors errors;
    int completed = 0;
};

// Copies a template into the active scene (under `parent` if given) where the
// template places its root; its behaviours are created and enabled during the copy.
// Returns null (logged) when the template cannot be built.
SceneObject* spawn(World& world, const TemplateRef& asset, Transform* parent = nullptr);
// As above, placed at a world position; the rotation is the template's unless given.
SceneObject* spawn(World& world, const TemplateRef& asset, const Vec3& position,
                   const std::optional<Quat>& rotation = std::nullopt, Transform* parent = nullptr);

}  // namespace engine
