// Finding objects by tag, name or path (the look-ups by type are templates in
// World.h). Every look-up walks the objects in creation order, so the first match is
// the object made first.

#include "engine/core/World.h"

namespace engine {

// Linear scans over allObjects that return borrowed pointers and change nothing in the world. The
// tag and name searches take only active objects not marked for destruction. A name containing a
// slash goes through findByPath, which also accepts inactive objects, so find checks activity
// afterwards.
SceneObject* World::findWithTag(std::string_view tag) const {
    for (SceneObject* object : allObjects) {
        if (object->activeInTree && !object->destroyPending && object->objectTag == tag) {
            return object;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (SceneObject* object : allObjects) {
        if (object->activeInTree && !object->destroyPending && object->objectTag == tag) {
            found.push_back(object);
        }
    }
    return found;
}

SceneObject* World::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        SceneObject* byPath = findByPath(name);
        return byPath != nullptr && byPath->activeInTree ? byPath : nullptr;
    }
    for (SceneObject* object : allObjects) {
        if (object->activeInTree && !object->destroyPending && object->objectName == name) {
            return object;
        }
    }
    return nullptr;
}

SceneObject* World::findByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // For "/Level/Track/Ramp" the leading slash is already gone, so rootName is "Level" and rest
    // is "Track/Ramp"; without a slash, rootName is the whole path.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (SceneObject* object : allObjects) {
        if (object->objectTransform.parent() != nullptr || object->objectName != rootName ||
            object->destroyPending) {
            continue;
        }
        if (rest.empty()) return object;
        // Roots may share a name, so one lacking the rest of the path doesn't end the search.
        if (Transform* found = object->objectTransform.find(rest)) return &found->object();
    }
    return nullptr;
}

// Returns a copy because callers pass its entries to destroyNow, which erases from allObjects;
// inactive roots and those marked for destruction are included.
std::vector<SceneObject*> World::rootObjects() const {
    std::vector<SceneObject*> roots;
    for (SceneObject* object : allObjects) {
        if (object->objectTransform.parent() == nullptr) roots.push_back(object);
    }
    return roots;
}

}  // namespace engine
