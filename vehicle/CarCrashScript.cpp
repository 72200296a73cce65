#include "vehicle/CarCrashScript.h"

#include <string_view>

#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/CollisionHandler.h"

namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

void CarCrashScript::onEnable() {
    ZorEvents::OnCheckPointReset.subscribe<&CarCrashScript::OnCheckPointReset>(*this);
}

void CarCrashScript::onDisable() {
    ZorEvents::OnCheckPointReset.unsubscribe<&CarCrashScript::OnCheckPointReset>(*this);
}

void CarCrashScript::onFirstFrame() {
    carUserScript = object().component<CarUserControl>();
    if (!carUserScript) carUserScript = world().findComponent<CarUserControl>();
}

void CarCrashScript::OnCheckPointReset(const Sender& /*sender*/) {
    // The car stands upright at the checkpoint; a flip seen before the reset must
    // not blow it up on the first ground it touches.
    isFliped = false;
    carDirection = transform().up();
    dotProduct = glm::dot(carDirection, worldDirection);
}

void CarCrashScript::onFrame() {
    const float now = world().time().levelTime();
    if (now - lastCheckedtime < kCheckSpacing) return;
    if (!carIsAlive()) return;
    lastCheckedtime = now;
    carDirection = transform().up();
    dotProduct = glm::dot(carDirection, worldDirection);
    isFliped = dotProduct < kFlippedBelow;
}

bool CarCrashScript::carIsAlive() const {
    const CarUserControl* controller = carUserScript.get();
    return controller != nullptr && controller->currentState == PlayerStates::Alive;
}

void CarCrashScript::onTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.object().tag();
    if (!isFliped || !(contains(tag, "Ground") || contains(tag, "metal"))) return;
    // A wreck already burning is not crashed again each time it rolls onto a trigger.
    if (CollisionHandler::explosionExists()) return;
    if (CarUserControl* controller = carUserScript.get()) controller->setEnabled(false);
    CollisionHandler* crashHandler = object().component<CollisionHandler>();
    if (crashHandler == nullptr) crashHandler = world().findComponent<CollisionHandler>();
    if (crashHandler != nullptr) crashHandler->CreateExplosion();
    callLater("Carcrash", kCrashReportDelay);
}

void CarCrashScript::Carcrash() { ZorEvents::ZorActionCall.raise("crashCar"); }
