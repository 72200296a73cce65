#pragma once
// Plugs the settings store into the world's frame loop: the changes of a frame are
// committed at its end, and whatever was written before a scene load is committed
// before the scene's objects go away.

#include "engine/core/WorldSystem.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

class SettingsCommits : public WorldSystem {
public:
    explicit SettingsCommits(SettingsStore& target) : store(target) {}

    // Commits the frame's writes (nothing when none).
    void frameEnd() override { store.commit(); }
    // Commits before a scene's objects are destroyed by a load.
    void sceneUnloading(int /*sceneId*/) override { store.commit(); }

private:
    SettingsStore& store;
};

}  // namespace engine
