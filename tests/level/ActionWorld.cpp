/*
 * Builds the fixture the level tests run in and the recorder that turns event raises into text
 * lines. The constructor registers the types, lays out a temporary scene folder, connects the
 * scene manager and store to the world, then adds the recorder. Tests place props with the helpers
 * or write small JSON scenes, which the scene manager validates against the same registry and
 * folder. The destructor detaches what the constructor attached.
 */
#include "ActionWorld.h"

#include <fstream>

#include "app/Registration.h"
#include "core/ZorEvents.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace level_testing {

void BusRecorder::onEnable() {
    ZorEvents::ZorActionCall.subscribe<&BusRecorder::Script>(*this);
    ZorEvents::PlaySingleShotClip.subscribe<&BusRecorder::OneShot>(*this);
    ZorEvents::PlayLoopSound.subscribe<&BusRecorder::LoopOn>(*this);
    ZorEvents::StopLoopSound.subscribe<&BusRecorder::LoopOff>(*this);
    ZorEvents::AddCoins.subscribe<&BusRecorder::Coins>(*this);
    ZorEvents::AddScore.subscribe<&BusRecorder::Score>(*this);
}

// Mirrors onEnable handler for handler; an event added to one needs its line in the other, or it
// would keep calling a disabled recorder.
void BusRecorder::onDisable() {
    ZorEvents::ZorActionCall.unsubscribe<&BusRecorder::Script>(*this);
    ZorEvents::PlaySingleShotClip.unsubscribe<&BusRecorder::OneShot>(*this);
    ZorEvents::PlayLoopSound.unsubscribe<&BusRecorder::LoopOn>(*this);
    ZorEvents::StopLoopSound.unsubscribe<&BusRecorder::LoopOff>(*this);
    ZorEvents::AddCoins.unsubscribe<&BusRecorder::Coins>(*this);
    ZorEvents::AddScore.unsubscribe<&BusRecorder::Score>(*this);
}

// An integer payload replaces a text one, and a sender with neither leaves nothing after the
// colon: 5 coins give "AddCoins:5", an empty sender "AddCoins:".
void BusRecorder::note(const std::string& event, const Sender& sender) {
    std::string payload;
    if (auto text = sender.text()) payload = std::string(*text);
    if (auto number = sender.integer()) payload = std::to_string(*number);
    lines.push_back(event + ":" + payload);
}

ActionWorld::ActionWorld() : store(engine::SettingsStore::open(folder.path() / "settings.db")) {
    app::registerAllTypes(registry);
    engine::registerType<CallRecorder>(registry, "CallRecorder")
        .method("Open", &CallRecorder::Open)
        .method("Close", &CallRecorder::Close)
        .method("Heard", &CallRecorder::Heard);
    // Both folders must exist before writeScene runs, because an ofstream creates no directories
    // and its failure would go unnoticed here.
    std::filesystem::create_directories(folder.path() / "scenes");
    std::filesystem::create_directories(folder.path() / "templates");
    writeScene("empty", "");
    scenes = std::make_unique<engine::SceneManager>(world, folder.path());
    world.services().scenes = scenes.get();
    world.services().store = store.get();
    world.addSystem(*scenes);
    // This flag outlives a single world, so a value left by an earlier test would leak into this
    // one.
    ZorEvents::StuntCompleted = false;
    bus = world.createObject("Bus")->addComponent<BusRecorder>();
    // The tests' own scenes replace the one the world starts in.
    world.keepAcrossScenes(&bus->object());
}

ActionWorld::~ActionWorld() {
    // The members die before the inherited world does, so objects go while the store and scene
    // manager still exist, and the manager leaves the world's systems before it is freed.
    world.destroyAllObjects();
    world.removeSystem(*scenes);
}

ZorAction* ActionWorld::action(const std::string& name) {
    return world.createObject(name)->addComponent<ZorAction>();
}

engine::SceneObject* ActionWorld::box(const std::string& name, const engine::Vec3& position,
                                      const engine::Vec3& size, bool trigger) {
    engine::SceneObject* made = world.createObject(name);
    made->transform().setLocalPosition(position);
    auto* collider = made->addComponent<engine::BoxCollider>();
    collider->setSize(size);
    collider->setTrigger(trigger);
    return made;
}

engine::SceneObject* ActionWorld::ball(const std::string& name, const std::string& tag,
                                       const engine::Vec3& position) {
    engine::SceneObject* made = world.createObject(name);
    made->setTag(tag);
    made->transform().setLocalPosition(position);
    made->addComponent<engine::Rigidbody>()->setMass(1.0f);
    made->addComponent<engine::SphereCollider>()->setRadius(0.5f);
    return made;
}

// Objects is raw JSON, comma-separated and without the brackets. Each call rewrites build.json, so
// only "empty" and the latest scene are listed, though earlier scene files stay.
std::filesystem::path ActionWorld::writeScene(const std::string& name, const std::string& objects) {
    const std::filesystem::path file = folder.path() / "scenes" / (name + ".json");
    std::ofstream(file) << "{\"objects\": [" << objects << "]}";
    std::ofstream(folder.path() / "build.json") << "{\"scenes\": [\"empty\", \"" << name << "\"]}";
    return file;
}

// Leaves the scene written and listed in the build as a side effect; an empty result means no
// errors were found.
std::vector<std::string> ActionWorld::validateScene(const std::string& name,
                                                    const std::string& objects) {
    std::vector<std::string> lines;
    for (const engine::LoadError& error :
         engine::SceneManager::validateFile(registry, folder.path(), writeScene(name, objects)))
        lines.push_back(error.describe());
    return lines;
}

}  // namespace level_testing
