/*
 * Builds the world the shop tests run in and drives it for them. The constructor registers the
 * game's types and hangs the store, platform, input, interface and scene manager on the world's
 * services, all before load() makes a scene's objects. press() raises both button events with no
 * frame between them, while pressKey() gives the key's down and up a frame each.
 */
#include "menus/ShopWorld.h"

#include "app/Registration.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ZorButton.h"

namespace shop_testing {

ShopWorld::ShopWorld()
    : store(engine::SettingsStore::open(folder.path() / "progress.db")),
      scenes(world, SIDESTUNT_SOURCE_DIR "/tests/menus/data/shop") {
    app::registerAllTypes(registry);
    world.services().store = store.get();
    world.services().platform = &platform;
    world.services().input = &input;
    world.services().ui = &ui;
    world.services().scenes = &scenes;
    world.addSystem(input);
    world.addSystem(scenes);
}

// The objects go first, while the store, input and scene manager still exist: members of this
// class are destroyed before those of its base.
ShopWorld::~ShopWorld() { world.destroyAllObjects(); }

void ShopWorld::load(const std::string& scene) {
    ASSERT_TRUE(scenes.loadNow(scene)) << scene;
    frames(1);
}

void ShopWorld::press(const std::string& name) {
    ZorButton::buttonDown.raise(std::string_view(name));
    ZorButton::buttonUp.raise(std::string_view(name));
}

void ShopWorld::pressKey(engine::Key key) {
    input.push(engine::InputEvent::keyDown(key));
    frames(1);
    input.push(engine::InputEvent::keyUp(key));
    frames(1);
}

std::string ShopWorld::textOf(const std::string& path) {
    return object(path).component<engine::Text>()->text;
}

float ShopWorld::fillOf(const std::string& path) {
    return object(path).component<engine::Image>()->fillAmount;
}

}  // namespace shop_testing
