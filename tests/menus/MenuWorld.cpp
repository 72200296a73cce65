/*
 * Provides a world for menu button tests that can be driven by pointer and key events and leaves a
 * readable trace. The constructor connects the services and places a recorder on the static event
 * buses; tests then create buttons on a canvas made on demand, or load scenes. Input is queued and
 * takes effect in the frame run right after it, and the recorder's lines and the bridge's calls
 * show what came of it.
 */
#include "MenuWorld.h"

#include "app/Registration.h"
#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace menus_testing {

void MenuBusRecorder::onEnable() {
    ZorEvents::PlaySingleShotClip.subscribe<&MenuBusRecorder::Clip>(*this);
    ZorEvents::MuteSound.subscribe<&MenuBusRecorder::Mute>(*this);
    ZorEvents::playSound.subscribe<&MenuBusRecorder::Unmute>(*this);
    ZorEvents::ZorActionCall.subscribe<&MenuBusRecorder::Script>(*this);
    ZorEvents::ZorTweenCall.subscribe<&MenuBusRecorder::Tween>(*this);
    ZorEvents::OpenMoreGames.subscribe<&MenuBusRecorder::MoreGames>(*this);
    ZorButton::buttonDown.subscribe<&MenuBusRecorder::Down>(*this);
    ZorButton::buttonUp.subscribe<&MenuBusRecorder::Up>(*this);
}

// Mirrors onEnable line by line. The buses are static and outlive this object, so a subscription
// left behind would call a recorder that no longer exists.
void MenuBusRecorder::onDisable() {
    ZorEvents::PlaySingleShotClip.unsubscribe<&MenuBusRecorder::Clip>(*this);
    ZorEvents::MuteSound.unsubscribe<&MenuBusRecorder::Mute>(*this);
    ZorEvents::playSound.unsubscribe<&MenuBusRecorder::Unmute>(*this);
    ZorEvents::ZorActionCall.unsubscribe<&MenuBusRecorder::Script>(*this);
    ZorEvents::ZorTweenCall.unsubscribe<&MenuBusRecorder::Tween>(*this);
    ZorEvents::OpenMoreGames.unsubscribe<&MenuBusRecorder::MoreGames>(*this);
    ZorButton::buttonDown.unsubscribe<&MenuBusRecorder::Down>(*this);
    ZorButton::buttonUp.unsubscribe<&MenuBusRecorder::Up>(*this);
}

// Writes "event:payload". An event without text still gets its colon, which linesOf relies on to
// find it.
void MenuBusRecorder::note(const std::string& event, const Sender& sender) {
    std::string payload;
    if (auto text = sender.text()) payload = std::string(*text);
    lines.push_back(event + ":" + payload);
}

MenuWorld::MenuWorld() : store(engine::SettingsStore::open(folder.path() / "settings.db")) {
    app::registerAllTypes(registry);
    world.services().input = &input;
    world.addSystem(input);
    ui.connect();
    ui.setScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    world.services().store = store.get();
    world.services().platform = &platform;
    world.services().bridge = &bridge;
    scenes = std::make_unique<engine::SceneManager>(
        world, SIDESTUNT_SOURCE_DIR "/tests/menus/data/buttons");
    world.services().scenes = scenes.get();
    world.addSystem(*scenes);
    ZorEvents::mainMenuMode = MainMenuMode::NormalMode;
    // The recorder is kept across scene loads, so one list covers the events before and after a
    // switch.
    bus = world.createObject("Bus")->addComponent<MenuBusRecorder>();
    world.keepAcrossScenes(&bus->object());
}

// Objects are destroyed while the services still exist, then the world gives up the scene manager
// it was handed by reference, before that is freed.
MenuWorld::~MenuWorld() {
    world.destroyAllObjects();
    world.removeSystem(*scenes);
}

// Made on first use together with its event system, so tests that never ask for a button get
// neither.
engine::SceneObject* MenuWorld::canvas() {
    if (testCanvas == nullptr) {
        testCanvas = world.createObject("TestCanvas");
        testCanvas->addComponent<engine::Canvas>();
        world.createObject("EventSystem")->addComponent<engine::EventSystem>();
    }
    return testCanvas;
}

// Places a 200 by 100 button at the given offset. No frame runs here; the first comes with the
// next press, key or frames call.
ZorButton* MenuWorld::button(const std::string& name, ButtonType type, engine::Vec2 at) {
    engine::SceneObject* object = world.createObject(name, &canvas()->transform());
    auto* rect = object->addComponent<engine::Layout>();
    rect->offset = at;
    rect->size = engine::Vec2{200.0f, 100.0f};
    object->addComponent<engine::Image>();
    auto* made = object->addComponent<ZorButton>();
    made->SelectedButtonType = type;
    return made;
}

void MenuWorld::press(engine::Vec2 at) {
    input.push(engine::InputEvent::pointerDown(at));
    frames(1);
}

// The move comes first, so releasing somewhere other than the press acts as a drag to that point.
// Both events fall into one frame.
void MenuWorld::release(engine::Vec2 at) {
    input.push(engine::InputEvent::pointerMove(at));
    input.push(engine::InputEvent::pointerUp(at));
    frames(1);
}

// Takes two frames, so the button is seen held down before it is released.
void MenuWorld::tap(engine::Vec2 at) {
    press(at);
    release(at);
}

void MenuWorld::key(engine::Key which) {
    input.push(engine::InputEvent::keyDown(which));
    frames(1);
    input.push(engine::InputEvent::keyUp(which));
    frames(1);
}

std::vector<std::string> MenuWorld::linesOf(const std::string& event) const {
    std::vector<std::string> found;
    for (const std::string& line : bus->lines) {
        // Matches at the start only, and with the colon, so asking for "Mute" does not also return
        // lines of a longer name such as "MuteSound:".
        if (line.rfind(event + ":", 0) == 0) found.push_back(line);
    }
    return found;
}

int MenuWorld::interstitials2() const {
    int count = 0;
    for (const engine::BridgeCall& call : bridge.calls())
        count += engine::describe(call) == "showWaterFallInterstitialAd(17)" ? 1 : 0;
    return count;
}

}  // namespace menus_testing
