/*
 * Assembles small physics scenes in code, without assets: boxes as ground, obstacles or triggers,
 * a four-wheeled car, and hazards that can break. The constructor registers the component types
 * and then adds a recorder, which turns events raised on the shared bus into text lines that tests
 * count.
 */
#include "VehicleWorld.h"

#include <algorithm>

#include "core/GameCoreTypes.h"
#include "core/ZorEvents.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "level/LevelTypes.h"
#include "vehicle/VehicleTypes.h"

namespace vehicle_testing {

void BusRecorder::onEnable() {
    ZorEvents::PlaySingleShotClip.subscribe<&BusRecorder::OneShot>(*this);
    ZorEvents::PlayLoopSound.subscribe<&BusRecorder::LoopOn>(*this);
    ZorEvents::StopLoopSound.subscribe<&BusRecorder::LoopOff>(*this);
    ZorEvents::ZorActionCall.subscribe<&BusRecorder::Script>(*this);
    ZorEvents::OnGameEnd.subscribe<&BusRecorder::GameEnd>(*this);
    ZorEvents::AddCoins.subscribe<&BusRecorder::Coins>(*this);
    ZorEvents::OnCheckPointReset.subscribe<&BusRecorder::Reset>(*this);
}

// Must mirror onEnable entry for entry: the events are static, so a subscription left behind would
// outlast this recorder.
void BusRecorder::onDisable() {
    ZorEvents::PlaySingleShotClip.unsubscribe<&BusRecorder::OneShot>(*this);
    ZorEvents::PlayLoopSound.unsubscribe<&BusRecorder::LoopOn>(*this);
    ZorEvents::StopLoopSound.unsubscribe<&BusRecorder::LoopOff>(*this);
    ZorEvents::ZorActionCall.unsubscribe<&BusRecorder::Script>(*this);
    ZorEvents::OnGameEnd.unsubscribe<&BusRecorder::GameEnd>(*this);
    ZorEvents::AddCoins.unsubscribe<&BusRecorder::Coins>(*this);
    ZorEvents::OnCheckPointReset.unsubscribe<&BusRecorder::Reset>(*this);
}

// An integer payload replaces a text one, and a sender with neither leaves the line ending at the
// colon. Raising a one-shot with "High" records "PlaySingleShotClip:High".
void BusRecorder::note(const std::string& event, const Sender& sender) {
    std::string payload;
    if (auto text = sender.text()) payload = std::string(*text);
    if (auto number = sender.integer()) payload = std::to_string(*number);
    lines.push_back(event + ":" + payload);
}

// Matches whole lines, payload included, so "AddCoins:1" does not count "AddCoins:10".
int BusRecorder::count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

VehicleWorld::VehicleWorld() {
    engine::registerPhysicsTypes(registry);
    engine::registerAudioTypes(registry);
    registerGameCoreTypes(registry);
    registerVehicleTypes(registry);
    registerLevelTypes(registry);
    ZorEvents::CarOnMetal = false;
    // The world owns the recorder; `bus` merely points at it and is valid as long as that object
    // lives.
    bus = world.createObject("Bus")->addComponent<BusRecorder>();
}

VehicleWorld::~VehicleWorld() = default;

engine::SceneObject* VehicleWorld::ground(float width) {
    // One metre thick and centred at y = -0.5, so the driving surface lies at y = 0.
    engine::SceneObject* floor = solid("Ground", {0.0f, -0.5f, 0.0f}, {width, 1.0f, 40.0f});
    floor->setTag("Ground");
    return floor;
}

// No Rigidbody is added, which is what keeps the box static.
engine::SceneObject* VehicleWorld::solid(const std::string& name, const engine::Vec3& position,
                                         const engine::Vec3& size) {
    engine::SceneObject* object = world.createObject(name);
    object->transform().setLocalPosition(position);
    object->addComponent<engine::BoxCollider>()->setSize(size);
    return object;
}

engine::SceneObject* VehicleWorld::trigger(const std::string& name, const engine::Vec3& position,
                                           const engine::Vec3& size) {
    engine::SceneObject* object = solid(name, position, size);
    object->component<engine::BoxCollider>()->setTrigger(true);
    return object;
}

TestCar VehicleWorld::car(const engine::Vec3& position) {
    TestCar made;
    made.object = world.createObject("Car");
    made.object->setTag("Player");
    made.object->transform().setLocalPosition(position);
    // The quarter turn takes the car's local +Z to world +X, so mounts at z = 1.3 end up 1.3 m
    // ahead of the centre along the course.
    made.object->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    made.body = made.object->addComponent<engine::Rigidbody>();
    made.body->setMass(1000.0f);
    made.object->addComponent<engine::BoxCollider>()->setSize({1.6f, 0.5f, 4.0f});
    // Wheel order: front pair (towards +X once the car faces +X), then the rear pair.
    for (const engine::Vec3 mount :
         {engine::Vec3{-0.8f, -0.35f, 1.3f}, engine::Vec3{0.8f, -0.35f, 1.3f},
          engine::Vec3{-0.8f, -0.35f, -1.3f}, engine::Vec3{0.8f, -0.35f, -1.3f}}) {
        engine::SceneObject* wheelObject = world.createObject("Wheel", &made.object->transform());
        // Relative to the car: at the default height of 1.2 the wheel centre starts at y = 0.85,
        // and a 0.35 m wheel there has its underside 0.5 m above the ground.
        wheelObject->transform().setLocalPosition(mount);
        auto* wheel = wheelObject->addComponent<engine::WheelCollider>();
        wheel->setRadius(0.35f);
        made.wheels.push_back(wheel);
    }
    made.drive = made.object->addComponent<CarController>();
    // Slots follow the mount order, so 0 and 1 are the front pair. The loop relies on exactly four
    // mounts above; with fewer it would read past the end of `wheels`.
    for (int i = 0; i < 4; ++i) made.drive->m_WheelColliders[i] = made.wheels[i];
    return made;
}

TestHazard VehicleWorld::breakable(engine::SceneObject& object) {
    // Copied before the BarrelController is added, because adding it changes the object's name.
    const std::string name = object.name();
    TestHazard made{&object, object.addComponent<BarrelController>(),
                    world.createObject("Whole", &object.transform())};
    made.reaction->ObjectName = name;
    object.setName(name);  // taken over on creation; these tests name their hazards
    // Listing the child here is what makes a break visible to the test: broken() just checks
    // whether `whole` has been switched off.
    made.reaction->Deactivators.emplace_back(made.whole);
    return made;
}

}  // namespace vehicle_testing
