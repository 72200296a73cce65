// Scenes: which one is active, which scene each object belongs to, and unloading one.

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// Scene membership is an id stored on each object, so changing the active scene moves no objects.
// The new id, title and index are stored before the systems hear of them. Unloading tells the
// systems first, then destroys the roots carrying the id.
void World::setActiveScene(int sceneId, std::string name, int buildIndex) {
    activeScene = sceneId;
    activeSceneTitle = std::move(name);
    activeSceneIndex = buildIndex;
    clocks.levelLoadTime = clocks.time;
    for (WorldSystem* system : systems) system->sceneLoaded(activeSceneTitle, buildIndex);
}

void World::keepAcrossScenes(SceneObject* object) {
    if (object == nullptr) return;
    // newSceneId counts up from 2, so it doesn't hand out 0 and unloading a scene it numbered
    // passes these trees by.
    assignScene(object->transform().root()->object(), 0);
}

void World::assignScene(SceneObject& root, int sceneId) {
    std::vector<Transform*> tree{&root.transform()};
    // Index loop, since push_back may reallocate the list being walked.
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->object().scene = sceneId;
        for (Transform* c : tree[i]->children()) tree.push_back(c);
    }
}

void World::unloadScene(int sceneId) {
    for (WorldSystem* system : systems) system->sceneUnloading(sceneId);
    for (SceneObject* root : rootObjects()) {
        if (root->scene == sceneId) destroyNow(root);
    }
    timedDestroys.erase(std::remove_if(timedDestroys.begin(), timedDestroys.end(),
                                       [](const TimedDestroy& d) { return !d.object; }),
                        timedDestroys.end());
    compactLive();
}

}  // namespace engine
