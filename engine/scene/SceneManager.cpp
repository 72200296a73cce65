/*
 * Loads a scene by building it beside the running one and swapping only when it came out without
 * errors, so a failed load leaves the old scene in place. Immediate, deferred and asynchronous
 * loads all end in activate; beforeFrame performs the one deferred request and then moves the
 * oldest asynchronous request a step. The same builder also checks files in a scratch world and
 * copies templates into a running world for spawn. Each of these paths holds the hooks before
 * building, and ends by either releasing them for the new roots or discarding those roots.
 */
#include "engine/scene/SceneManager.h"

#include <spdlog/spdlog.h>

#include "engine/scene/ObjectBuilder.h"

namespace engine {

namespace {

void logErrors(const LoadErrors& errors) {
    for (const LoadError& error : errors) spdlog::error("{}", error.describe());
}

// Builds every object of a parsed scene under held hooks; fills `roots`.
LoadErrors buildScene(World& world, TemplateLibrary& library, const std::string& file,
                      const nlohmann::json& scene, std::vector<SceneObject*>& roots,
                      bool validateParts) {
    ObjectBuilder builder(world, &library, file);
    // The layout is checked before anything is created, so these early returns leave `roots`
    // empty.
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        return {LoadError{file, "", "objects", "a scene file holds {\"objects\": [...]}"}};
    }
    for (auto it = scene.begin(); it != scene.end(); ++it) {
        if (it.key() != "objects" && it.key() != "comment" && it.key() != "name") {
            return {LoadError{file, "", it.key(), "unknown key of a scene file"}};
        }
    }
    for (const auto& description : scene["objects"]) {
        // A null root has already left its error in the builder. The builder needs the roots too,
        // because resolveReferences searches them for absolute paths. `roots` is filled even when
        // errors are returned, and the caller must then discard them.
        if (SceneObject* root = builder.build(description, nullptr)) {
            roots.push_back(root);
            builder.sceneRoots.push_back(root);
        }
    }
    builder.resolveReferences();
    if (validateParts) builder.validateComponents(roots);
    return builder.errors();
}

}  // namespace

// `folder` is moved away, so the library path is made from `assets`, which works because `assets`
// is declared before `library`. If the build list cannot be read it stays empty, and scenes can
// still be loaded by name.
SceneManager::SceneManager(World& target, std::filesystem::path folder)
    : world(target), assets(std::move(folder)), library(assets / "templates") {
    LoadError error;
    nlohmann::json build;
    if (!readJsonFile(assets / "build.json", build, error)) {
        spdlog::error("build list: {}", error.describe());
        return;
    }
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array()) {
        spdlog::error("build list {}: expected {{\"scenes\": [names]}}", error.file);
        return;
    }
    for (const auto& name : build["scenes"]) {
        if (name.is_string()) scenes.push_back(name.get<std::string>());
    }
}

SceneManager::~SceneManager() = default;

// A name listed twice gives its first position. Scenes outside the list still load by name and are
// activated with index -1.
int SceneManager::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Only joins the parts: "Level1" gives scenes/Level1.json under the assets folder. loadNow and
// stepAsync check the name before they open the result.
std::filesystem::path SceneManager::sceneFile(std::string_view name) const {
    return assets / "scenes" / (std::string(name) + ".json");
}

bool SceneManager::loadNow(std::string_view name) {
    const std::string sceneName(name);
    // Scene names are plain file names; nothing may climb out of the scenes folder.
    if (sceneName.empty() || sceneName.find_first_of("/\\") != std::string::npos ||
        sceneName.find("..") != std::string::npos) {
        errors = {LoadError{sceneName, "", "", "not a scene name"}};
        logErrors(errors);
        return false;
    }
    LoadError error;
    nlohmann::json scene;
    if (!readJsonFile(sceneFile(sceneName), scene, error)) {
        errors = {error};
        logErrors(errors);
        return false;
    }
    return activate(sceneName, buildIndexOf(sceneName), scene);
}

// Swaps in an already parsed scene. The old scene is not touched until the new one has been built
// and its references resolved; on failure the new roots are discarded and the errors kept for
// lastErrors.
bool SceneManager::activate(const std::string& name, int buildIndex, const nlohmann::json& scene) {
    const int newScene = world.newSceneId();
    const int oldScene = world.activeSceneId();
    std::vector<SceneObject*> roots;
    world.holdHooks();
    LoadErrors found = buildScene(world, library, sceneFile(name).string(), scene, roots, false);
    if (!found.empty()) {
        world.discardUnhooked(roots);
        errors = std::move(found);
        logErrors(errors);
        return false;
    }
    // The new roots get their own id first, so that unloading by the old id tells the two scenes
    // apart. Hooks are released last, so the new behaviours start with the old scene unloaded and
    // their own scene active.
    for (SceneObject* root : roots) world.assignScene(*root, newScene);
    world.unloadScene(oldScene);
    world.setActiveScene(newScene, name, buildIndex);
    world.releaseHooks(roots);
    errors.clear();
    ++completed;
    spdlog::info("scene '{}' loaded ({} root objects)", name, roots.size());
    return true;
}

// Only one request is kept: a second call before the next beforeFrame replaces the first. The name
// is checked in loadNow, so a bad one fails there and not here.
void SceneManager::load(std::string_view name) { pendingLoad = std::string(name); }

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        spdlog::error("no scene at build index {}", buildIndex);
        return;
    }
    pendingLoad = scenes[static_cast<size_t>(buildIndex)];
}

void SceneManager::reload() { pendingLoad = world.activeSceneName(); }

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name) {
    // The queue and the caller share the request, so the load goes on even if the caller drops its
    // handle.
    auto request = std::make_shared<AsyncLoad>();
    request->sceneName = std::string(name);
    request->buildIndex = buildIndexOf(name);
    asyncLoads.push_back(request);
    return request;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        // A bad index gives a request that is already done and failed rather than null, so callers
        // can poll it like any other. It never enters the queue.
        auto failed = std::make_shared<AsyncLoad>();
        failed->failure = true;
        failed->done = true;
        spdlog::error("no scene at build index {}", buildIndex);
        return failed;
    }
    return loadAsync(scenes[static_cast<size_t>(buildIndex)]);
}

void SceneManager::beforeFrame() {
    if (pendingLoad) {
        // Copied and cleared before loading, because hooks run by loadNow may ask for another
        // load; clearing afterwards would lose that request.
        const std::string name = *pendingLoad;
        pendingLoad.reset();
        loadNow(name);
    }
    stepAsync();
}

void SceneManager::frameStart() { pool.returnDue(); }

// Requests run in order of arrival, so one that waits for allowActivation holds back those behind
// it. With activation allowed, a good request takes three calls: the read brings progress to 0.45,
// the next call to 0.9, and activation to 1.
void SceneManager::stepAsync() {
    if (asyncLoads.empty()) return;
    // One step per frame of the oldest request, so that a loading screen can draw
    // its progress in between.
    AsyncLoad& request = *asyncLoads.front();
    // Erasing can destroy the request if the caller kept no handle. It is therefore updated first,
    // and must not be used once finish has returned.
    auto finish = [&](bool ok) {
        request.failure = !ok;
        request.done = true;
        request.progressValue = ok ? 1.0f : request.progressValue;
        asyncLoads.erase(asyncLoads.begin());
    };
    LoadError error;
    switch (request.step) {
        case 0:
            // The chain stops at a bad name before a file is opened, which leaves `error` empty;
            // that is how the code below tells a bad name from a failed read.
            if (request.sceneName.empty() ||
                request.sceneName.find_first_of("/\\") != std::string::npos ||
                request.sceneName.find("..") != std::string::npos ||
                !readJsonFile(sceneFile(request.sceneName), request.parsed, error)) {
                if (error.message.empty()) error = {request.sceneName, "", "", "not a scene name"};
                errors = {error};
                logErrors(errors);
                finish(false);
                return;
            }
            request.progressValue = 0.45f;
            request.step = 1;
            return;
        case 1:
            request.progressValue = 0.9f;
            request.step = 2;
            return;
        default:
            // The request stays at 0.9 with its parsed scene in memory, and the scene file is not
            // read again.
            if (!request.allowActivation) return;
            finish(activate(request.sceneName, request.buildIndex, request.parsed));
            return;
    }
}

// Builds the content in a world of its own and discards it without calling releaseHooks. An
// "objects" key marks a scene; anything else is treated as a template.
LoadErrors SceneManager::validateFile(const TypeRegistry& registry,
                                      const std::filesystem::path& assets,
                                      const std::filesystem::path& file) {
    World scratch(registry);
    // Components that check names against asset files (animators) find them here.
    SceneManager assetsOfChecks(scratch, assets);
    scratch.services().scenes = &assetsOfChecks;
    TemplateLibrary library(assets / "templates");
    LoadError error;
    nlohmann::json content;
    if (!readJsonFile(file, content, error)) return {error};
    std::vector<SceneObject*> roots;
    scratch.holdHooks();
    LoadErrors found;
    if (content.is_object() && content.contains("objects")) {
        found = buildScene(scratch, library, file.string(), content, roots, true);
    } else {
        // A template file: one object whose references are relative to itself.
        ObjectBuilder builder(scratch, &library, file.string());
        // Crate.json becomes {"template": "Crate"}, looked up in a library on the file's own
        // folder. Building it as an instance gives its references the template's root as their
        // start.
        nlohmann::json instance = {{"template", file.stem().string()}};
        TemplateLibrary single(file.parent_path());
        ObjectBuilder templateBuilder(scratch, &single, file.string());
        if (SceneObject* root = templateBuilder.build(instance, nullptr)) roots.push_back(root);
        templateBuilder.resolveReferences();
        templateBuilder.validateComponents(roots);
        found = templateBuilder.errors();
    }
    scratch.discardUnhooked(roots);
    return found;
}

// Shares this manager's library but builds in a separate world. The asset is built as given,
// without a look-up by its name.
LoadErrors SceneManager::validateTemplate(const TemplateAsset& asset) {
    World scratch(world.registry());
    // The checks of names against asset files read no more of a manager than its folder.
    scratch.services().scenes = this;
    scratch.holdHooks();
    ObjectBuilder builder(scratch, &library, asset.file);
    std::vector<SceneObject*> roots;
    if (SceneObject* root = builder.buildTemplate(asset, nullptr)) roots.push_back(root);
    builder.resolveReferences();
    builder.validateComponents(roots);
    LoadErrors found = builder.errors();
    scratch.discardUnhooked(roots);
    return found;
}

namespace {

SceneObject* copyTemplate(World& world, const TemplateRef& asset, Transform* parent,
                          const Vec3* position, const Quat* rotation) {
    if (!asset || templateTree(*asset) == nullptr) {
        spdlog::error("spawn: no template");
        return nullptr;
    }
    // Without a scene manager the library is null: the template itself still builds, but one that
    // names another template fails.
    TemplateLibrary* library =
        world.services().scenes != nullptr ? &world.services().scenes->templates() : nullptr;
    ObjectBuilder builder(world, library, asset->file);
    world.holdHooks();
    SceneObject* root = builder.buildTemplate(*asset, parent);
    builder.resolveReferences();
    // A root can exist although something below it failed, so both are tested, and a partly built
    // copy is discarded whole.
    if (builder.failed() || root == nullptr) {
        for (const LoadError& error : builder.errors()) spdlog::error("{}", error.describe());
        world.discardUnhooked({root});
        return nullptr;
    }
    // Place the copy before its hooks run, so behaviours see their spawn pose.
    if (position != nullptr) root->transform().setWorldPosition(*position);
    if (rotation != nullptr) root->transform().setWorldRotation(*rotation);
    world.releaseHooks({root});
    return root;
}

}  // namespace

SceneObject* spawn(World& world, const TemplateRef& asset, Transform* parent) {
    return copyTemplate(world, asset, parent, nullptr, nullptr);
}

SceneObject* spawn(World& world, const TemplateRef& asset, const Vec3& position,
                   const std::optional<Quat>& rotation, Transform* parent) {
    // A missing rotation is passed as null, which keeps the one the template set.
    return copyTemplate(world, asset, parent, &position, rotation ? &*rotation : nullptr);
}

}  // namespace engine
