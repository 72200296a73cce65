#include "vehicle/CarCrashScript.h"

#include <string>

#include "core/ZorEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/CollisionHandler.h"

void CarCrashScript::start() { carUserScript = world().findObjectOfType<CarUserControl>(); }

void CarCrashScript::update() {
    const CarUserControl* car = carUserScript.get();
    if (car == nullptr || car->currentState != PlayerStates::Alive) return;
    const float now = world().time().timeSinceLevelLoad();
    if (now - lastCheckedtime < kCheckInterval) return;
    lastCheckedtime = now;
    carDirection = transform().up();
    dotProduct = glm::dot(carDirection, worldDirection);
    isFliped = dotProduct < kFlippedBelow;
}

void CarCrashScript::onTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    const bool ground = tag.find("Ground") != std::string::npos || tag.find("metal") != std::string::npos;
    // One crash at a time: while the explosion of the last one exists, a car still on
    // its roof touching more ground is not crashed (and reported) again.
    if (!ground || !isFliped || CollisionHandler::explosion() != nullptr) return;
    if (CarUserControl* car = carUserScript.get()) car->setEnabled(false);
    if (CollisionHandler* handler = world().findObjectOfType<CollisionHandler>()) handler->CreateExplosion();
    invoke("Carcrash", kCrashReportDelay);
}

void CarCrashScript::Carcrash() { ZorEvents::ZorActionCall.raise("crashCar"); }
