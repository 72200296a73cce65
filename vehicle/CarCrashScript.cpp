#include "vehicle/CarCrashScript.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string_view>

#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "level/KillHeight.h"
#include "vehicle/CollisionHandler.h"
#include "vehicle/PlayerCar.h"

namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool isGroundOrMetal(const engine::Collider& collider) {
    const std::string& tag = collider.object().tag();
    return contains(tag, "Ground") || contains(tag, "metal");
}

}  // namespace

void CarCrashScript::onEnable() {
    ZorEvents::OnCheckPointReset.subscribe<&CarCrashScript::OnCheckPointReset>(*this);
}

void CarCrashScript::onDisable() {
    ZorEvents::OnCheckPointReset.unsubscribe<&CarCrashScript::OnCheckPointReset>(*this);
}

void CarCrashScript::onFirstFrame() {
    carUserScript = object().component<PlayerCar>();
    if (!carUserScript) carUserScript = findPlayerCar(world());
    fallLimit = levelKillHeight(world());
    if (!fallLimit)
        spdlog::warn("CarCrashScript: the level has no ground; the car cannot fall off");
}

void CarCrashScript::OnCheckPointReset(const Sender& /*sender*/) {
    // The car stands upright at the checkpoint; a flip seen before the reset must
    // not blow it up on the first ground it touches, and the report of the crash
    // just ended must not end the new run.
    cancelCalls();
    isFliped = false;
    carDirection = transform().up();
    dotProduct = glm::dot(carDirection, worldDirection);
}

void CarCrashScript::onFrame() {
    if (!carIsAlive()) return;
    // A car below the course falls for ever: nothing else would end its run.
    if (fallLimit && transform().worldPosition().y < *fallLimit) {
        crash();
        return;
    }
    const float now = world().time().levelTime();
    if (now - lastCheckedtime < kCheckSpacing) return;
    lastCheckedtime = now;
    carDirection = transform().up();
    dotProduct = glm::dot(carDirection, worldDirection);
    isFliped = dotProduct < kFlippedBelow;
    // Checked here too, not only when the sensor first touches: a car that lands on
    // its roof between two checks slides on with the sensor down and no new contact.
    if (lyingOnRoofOrSide()) crash();
}

bool CarCrashScript::carIsAlive() const {
    const PlayerCar* controller = carUserScript.get();
    return controller != nullptr && controller->lifeState() == PlayerStates::Alive;
}

bool CarCrashScript::roofOnTheGround() const {
    return std::any_of(groundUnderRoof.begin(), groundUnderRoof.end(), [](const auto& ground) {
        const engine::Collider* collider = ground.get();
        return collider != nullptr && collider->enabled() && collider->object().activeInHierarchy();
    });
}

bool CarCrashScript::lyingOnRoofOrSide() const {
    return roofOnTheGround() && (isFliped || dotProduct < kOnItsSideBelow);
}

void CarCrashScript::onTriggerEnter(engine::Collider& other) {
    if (!isGroundOrMetal(other)) return;
    groundUnderRoof.emplace_back(&other);
    if (isFliped) crash();
}

void CarCrashScript::onTriggerExit(engine::Collider& other) {
    std::erase_if(groundUnderRoof, [&other](const auto& ground) {
        return ground.get() == nullptr || ground.get() == &other;
    });
}

void CarCrashScript::crash() {
    // A wreck already burning is not crashed again each time it rolls onto a trigger.
    if (CollisionHandler::explosionExists()) return;
    if (PlayerCar* controller = carUserScript.get()) controller->controls().setEnabled(false);
    CollisionHandler* crashHandler = object().component<CollisionHandler>();
    if (crashHandler == nullptr) crashHandler = world().findComponent<CollisionHandler>();
    if (crashHandler != nullptr) crashHandler->CreateExplosion();
    callLater("Carcrash", kCrashReportDelay);
}

void CarCrashScript::Carcrash() { ZorEvents::ZorActionCall.raise("crashCar"); }
