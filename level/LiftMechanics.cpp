#include "level/LiftMechanics.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

void LiftMechanics::onTriggerEnter(engine::Collider& other) {
    if (doOnce || other.object().tag().find("Player") == std::string::npos) return;
    doOnce = true;
    callLater(currentState == liftState::Down ? "GoUp" : "GoDown", waitTime);
}

void LiftMechanics::onFrame() {
    engine::SceneObject* platform = liftObject.get();
    if (platform == nullptr) return;
    const float step = MovementSpeed * world().time().frameDelta;
    travelUpHalf(platform->transform(), step);
    travelDownHalf(platform->transform(), step);
}

// The stops are judged on world height while the platform travels along its own up
// axis, so a tilted platform drifts sideways as it climbs.
void LiftMechanics::travelUpHalf(engine::Transform& platform, float step) {
    if (platform.worldPosition().y < HeightLimits.y && !moveDown) {
        if (moveUp) platform.translate(engine::kUp * step);
    } else if (moveUp) {
        moveUp = false;
        callLater("GoDown", waitTime);
    }
}

void LiftMechanics::travelDownHalf(engine::Transform& platform, float step) {
    if (platform.worldPosition().y > HeightLimits.x && !moveUp) {
        if (moveDown) platform.translate(-engine::kUp * step);
    } else if (moveDown) {
        moveDown = false;
        callLater("GoUp", waitTime);
    }
}

void LiftMechanics::GoUp() {
    moveUp = true;
    moveDown = false;
}

void LiftMechanics::GoDown() {
    moveUp = false;
    moveDown = true;
}

void LiftMechanics::validate(std::vector<std::string>& problems) const {
    if (!liftObject) problems.push_back("liftObject is missing: the lift has nothing to move");
    if (!(HeightLimits.x < HeightLimits.y)) {
        problems.push_back("HeightLimits lower " + std::to_string(HeightLimits.x) +
                           " is not below upper " + std::to_string(HeightLimits.y) +
                           ": the lift never travels");
    }
    if (!(MovementSpeed > 0.0f)) {
        problems.push_back("MovementSpeed " + std::to_string(MovementSpeed) +
                           " is not above 0: the platform never moves");
    }
}
