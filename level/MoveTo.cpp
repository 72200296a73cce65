#include "level/MoveTo.h"

#include <algorithm>

#include "core/ZorEvents.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void MoveTo::onEnable() { thisTransfrom = &transform(); }

void MoveTo::onFirstFrame() {
    if (ShouldStartMovingOnstart) startMoving();
}

void MoveTo::startMoving() {
    startMove = true;
    AppendVec3();
}

void MoveTo::AppendVec3() {
    const engine::Vec3 here = position();
    switch (selectedType) {
        case MoveType::X:
            targetVec3 = {MoveVec3.x, here.y, here.z};
            break;
        case MoveType::Y:
            targetVec3 = {here.x, MoveVec3.y, here.z};
            break;
        case MoveType::Z:
            targetVec3 = {here.x, here.y, MoveVec3.z};
            break;
        case MoveType::All:
            targetVec3 = MoveVec3;
            break;
    }
}

void MoveTo::onFrame() {
    if (!startMove) return;
    // A frame as long as 1 / MoveSpeed or longer lands on the target in one go.
    const float fraction = std::min(MoveSpeed * world().time().frameDelta, 1.0f);
    setPosition(glm::mix(position(), targetVec3, fraction));
    const bool arrived = glm::distance(position(), targetVec3) < kArrivalDistance;
    if (CallZorActionScriptOnFinish && arrived) {
        CallZorAction();
    } else if (ShouldDisableScriptOnFinish && arrived) {
        setEnabled(false);
    }
}

void MoveTo::CallZorAction() {
    if (ZorEvents::ZorActionCall.handlerCount() > 0) {
        ZorEvents::ZorActionCall.raise(Sender(ZorActionScriptIDName));
    }
    setEnabled(false);
}

engine::Vec3 MoveTo::position() const {
    const engine::Transform& pose = thisTransfrom != nullptr ? *thisTransfrom : transform();
    return IsLocalMove ? pose.localPosition() : pose.worldPosition();
}

void MoveTo::setPosition(const engine::Vec3& value) {
    engine::Transform& pose = thisTransfrom != nullptr ? *thisTransfrom : transform();
    if (IsLocalMove) {
        pose.setLocalPosition(value);
    } else {
        pose.setWorldPosition(value);
    }
}

void MoveTo::validate(std::vector<std::string>& problems) const {
    const auto type = static_cast<int32_t>(selectedType);
    if (type < 0 || type > 3) {
        problems.push_back("selectedType " + std::to_string(type) +
                           " is not X, Y, Z or All: the target never changes");
    }
    if (!(MoveSpeed > 0.0f)) {
        problems.push_back("MoveSpeed " + std::to_string(MoveSpeed) +
                           " is not above 0: the object never gets closer");
    }
    if (CallZorActionScriptOnFinish && ZorActionScriptIDName.empty()) {
        problems.push_back(
            "CallZorActionScriptOnFinish is set but ZorActionScriptIDName is empty: the call "
            "on arrival names no script");
    }
}
