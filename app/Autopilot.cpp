#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace app {

namespace {

constexpr float kLookAhead = 0.35f;     // seconds of flight ahead the landing is sampled
constexpr float kPitchGain = 2.5f;      // input per radian of pitch error
constexpr float kPitchDamping = 0.45f;  // input per radian per second of pitch rate
constexpr float kStuckSpeed = 0.6f;     // metres per second
constexpr double kStuckTime = 1.5;      // seconds slower than that before backing up
constexpr double kReverseTime = 0.8;    // seconds of backing up

// Angle of a direction in the play plane, radians, positive nose up (+X is 0).
float planeAngle(const engine::Vec3& direction) { return std::atan2(direction.y, direction.x); }

}  // namespace

Autopilot::Autopilot(bool throughMenus) {
    if (throughMenus) menus.emplace();
}

bool Autopilot::backAtMenu(const engine::World& world) const {
    if (!menus || !menus->leftScorecard()) return false;
    const engine::SceneManager* scenes = world.services().scenes;
    return scenes != nullptr && scenes->buildList().size() > 1 &&
           world.activeSceneName() == scenes->buildList()[1];
}

PlayerCar* Autopilot::findCar(engine::World& world) {
    if (!car) car = findPlayerCar(world);
    return car.get();
}

void Autopilot::drive(engine::World& world, float& horizontal, float& vertical) {
    horizontal = 0.0f;
    vertical = 0.0f;
    if (menus) menus->act(world);
    PlayerCar* found = findCar(world);
    const engine::Rigidbody* carBody =
        found != nullptr ? found->controls().object().component<engine::Rigidbody>() : nullptr;
    if (found == nullptr || found->lifeState() != PlayerStates::Alive || carBody == nullptr) {
        stuckSince = -1.0;
        pressContinue(world);
        return;
    }
    const engine::Rigidbody& body = *carBody;
    const double now = world.time().time;
    const bool grounded = found->anyWheelGrounded();
    const float speed = body.velocity().x;

    if (now < reverseUntil) {
        vertical = -1.0f;
        return;
    }
    if (grounded && speed < kStuckSpeed) {
        if (stuckSince < 0.0) stuckSince = now;
        if (now - stuckSince > kStuckTime) {
            reverseUntil = now + kReverseTime;
            stuckSince = -1.0;
        }
    } else {
        stuckSince = -1.0;
    }

    vertical = 1.0f;
    if (!grounded) horizontal = pitchInput(world, body, found->controls().transform());
}

void Autopilot::pressContinue(engine::World& world) {
    engine::Input* input = world.services().input;
    if (input == nullptr) return;
    if (pressing) {
        input->push(engine::InputEvent::pointerUp(input->pointerPosition()));
        pressing = false;
        return;
    }
    // The continue button is the one whose click asks for the checkpoint.
    for (const engine::Ref<engine::Button>& ref : worldButtons(world)) {
        engine::Button* button = ref.get();
        if (button == nullptr || !button->isRunning() || !button->interactable) continue;
        const bool continues = std::any_of(
            button->onClick.calls.begin(), button->onClick.calls.end(),
            [](const engine::BoundCall& call) { return call.method == "CheckPointButton"; });
        const auto* rect = button->object().component<engine::Layout>();
        if (!continues || rect == nullptr) continue;
        const engine::Rect& area = rect->screenRect();
        if (area.width <= 0.0f || area.height <= 0.0f) continue;
        const engine::Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
        input->push(engine::InputEvent::pointerMove(centre));
        input->push(engine::InputEvent::pointerDown(centre));
        pressing = true;
        return;
    }
}

const std::vector<engine::Ref<engine::Button>>& Autopilot::worldButtons(
    const engine::World& world) {
    // New objects go at the end and freed ones leave the list, so the count and the
    // last object tell whether any came or went.
    const std::vector<engine::SceneObject*>& objects = world.objects();
    engine::SceneObject* last = objects.empty() ? nullptr : objects.back();
    if (objects.size() == objectsWhenGathered && last == lastObjectWhenGathered.get())
        return buttons;
    buttons.clear();
    // Inactive ones too: a button shown later is one of them, and is checked as it runs.
    for (engine::Button* button : world.findComponents<engine::Button>(true))
        buttons.emplace_back(button);
    objectsWhenGathered = objects.size();
    lastObjectWhenGathered = last;
    return buttons;
}

float Autopilot::pitchInput(engine::World& world, const engine::Rigidbody& body,
                            const engine::Transform& carTransform) const {
    // Where the car will come down: the ground under the point it reaches shortly.
    engine::Vec3 ahead = carTransform.worldPosition() + body.velocity() * kLookAhead;
    ahead.y = carTransform.worldPosition().y + 0.5f;
    float target = 0.0f;
    if (auto hit = engine::Physics::raycast(world, ahead, engine::Vec3(0, -1, 0), 60.0f)) {
        // Slope of the ground there, nose up positive.
        target = std::atan2(-hit->normal.x, hit->normal.y);
    }
    const float current = planeAngle(carTransform.forward());
    float error = target - current;
    while (error > glm::pi<float>()) error -= glm::two_pi<float>();
    while (error < -glm::pi<float>()) error += glm::two_pi<float>();
    // A positive tilt input turns the nose down; the pitch rate about +Z is nose up.
    const float noseUpRate = body.angularVelocity().z;
    return std::clamp(-kPitchGain * error + kPitchDamping * noseUpRate, -1.0f, 1.0f);
}

}  // namespace app
