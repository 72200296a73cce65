#pragma once
// A headless menu world for the shop: every type of the game, the scenes of
// tests/menus/data/shop, a real settings store in a temporary folder, keyboard and
// pointer input, a headless screen and a platform whose developer keys a test switches on. Button
// presses are raised on the buttons' class-wide events, as a pressed button raises them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Interface.h"
#include "support/GameWorld.h"
#include "support/TemporaryFolder.h"

namespace shop_testing {

class ShopWorld : public testing_support::GameWorld {
protected:
    ShopWorld();
    ~ShopWorld() override;

    // Loads a scene of tests/menus/data/shop and runs its first frame.
    void load(const std::string& scene);
    // A press and release of the button whose object is named `name`.
    void press(const std::string& name);
    void pressKey(engine::Key key);

    bool isActive(const std::string& path) { return object(path).activeSelf(); }
    std::string textOf(const std::string& path);
    float fillOf(const std::string& path);
    int storedInt(const std::string& key) const { return store->getInt(key, 0); }
    void storeInt(const std::string& key, int value) { store->setInt(key, value); }

    testing_support::TemporaryFolder folder;  // outlives the store in it
    std::unique_ptr<engine::SettingsStore> store;
    engine::Platform platform;
    engine::Input input{world};
    engine::Interface ui{world};  // a headless screen of its default size
    engine::SceneManager scenes;
};

}  // namespace shop_testing
