/*
 * Builds drivable courses out of ground boxes and wedges, and puts cars made from template assets
 * on them. The constructor registers the component types and installs input, scenes and animation,
 * so a test can lay its course, spawn a car and push throttle events as the world runs. Road and
 * ramp pieces share one counter, which keeps their names distinct.
 */
#include "TemplateWorld.h"

#include <algorithm>

#include "app/Registration.h"
#include "core/ZorEvents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/CollisionHandler.h"

namespace vehicle_testing {

namespace {
constexpr float kLongestGroundBox = 36.0f;  // metres; longer boxes spoil wheel rays
constexpr float kRoadWidth = 6.0f;
constexpr float kGroundDepth = 4.0f;
}  // namespace

float SpawnedCar::speedKph() const {
    return glm::length(body->velocity()) * CarController::kMetresPerSecondToKph;
}

// An unset wheel slot counts as off the ground, so a car lacking one never reports true.
bool SpawnedCar::allWheelsDown() const {
    return std::all_of(drive->m_WheelColliders.begin(), drive->m_WheelColliders.end(),
                       [](const auto& wheel) { return wheel && wheel->isGrounded(); });
}

float SpawnedCar::uprightness() const { return object->transform().up().y; }

TemplateWorld::TemplateWorld(const std::filesystem::path& assets)
    : scenes(world, assets), animation(world, assets) {
    app::registerAllTypes(registry);
    world.services().input = &input;
    world.addSystem(input);
    world.services().scenes = &scenes;
    world.addSystem(scenes);
    world.services().animation = &animation;
    world.addSystem(animation);
    // The crash guard outlives scenes; a test starts without an explosion.
    CollisionHandler::clearExplosion();
    // This flag is shared between worlds too, so a test that ended on metal would pass it on to
    // the next.
    ZorEvents::CarOnMetal = false;
}

// Objects go while physics, input, scenes and animation still exist; those members are destroyed
// before the base class's world.
TemplateWorld::~TemplateWorld() { world.destroyAllObjects(); }

void TemplateWorld::throttle(float vertical) {
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::Axis;
    event.axis = "Vertical";
    event.value = vertical;
    input.push(event);
}

// A missing template or failed build records a test failure and returns a car with null pointers;
// the test itself carries on.
SpawnedCar TemplateWorld::spawn(const std::string& templateName, const engine::Vec3& position) {
    SpawnedCar car;
    const engine::TemplateRef asset = scenes.templates().get(templateName);
    if (!asset) {
        ADD_FAILURE() << "no template " << templateName;
        return car;
    }
    car.object = engine::spawn(world, asset, position);
    if (car.object == nullptr) {
        ADD_FAILURE() << "template " << templateName << " did not build";
        return car;
    }
    car.body = car.object->component<engine::Rigidbody>();
    car.drive = car.object->component<CarController>();
    car.control = car.object->component<CarUserControl>();
    EXPECT_NE(car.body, nullptr);
    EXPECT_NE(car.drive, nullptr);
    EXPECT_NE(car.control, nullptr);
    return car;
}

void TemplateWorld::road(float x0, float x1, float top) {
    // Cuts the span into boxes: 0 to 100 gives 36, 36 and 28 m. The millimetre of slack stops
    // rounding from adding a sliver at the end.
    for (float start = x0; start < x1 - 1e-3f; start += kLongestGroundBox) {
        const float end = std::min(start + kLongestGroundBox, x1);
        engine::SceneObject* piece = world.createObject("ground_" + std::to_string(++pieces));
        piece->setTag("Ground");
        piece->transform().setLocalPosition({(start + end) / 2, top - kGroundDepth / 2, 0.0f});
        piece->addComponent<engine::BoxCollider>()->setSize(
            {end - start, kGroundDepth, kRoadWidth});
    }
}

void TemplateWorld::ramp(float x0, float length, float base, float rise, bool falling) {
    engine::SceneObject* piece = world.createObject("ground_ramp_" + std::to_string(++pieces));
    piece->setTag("Ground");
    piece->transform().setLocalPosition({x0 + length / 2, base + rise / 2, 0.0f});
    // A half turn about the wedge's middle swaps its high and low ends over the same stretch of
    // road.
    if (falling) piece->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto* wedge = piece->addComponent<engine::MeshCollider>();
    wedge->setMesh("wedge");
    wedge->setSize({length, rise, kRoadWidth});
}

}  // namespace vehicle_testing
