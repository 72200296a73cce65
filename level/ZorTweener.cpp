/*
 * Moves or scales its object, or shifts a layout element, from tweenBegin to tweenFinish along an
 * easing curve. onCreate and StartTween can derive those two ends from the current pose,
 * beginTween stamps the start time, and onFrame then works out each value from the elapsed time
 * and hands it to apply. At the end complete restarts the run or invokes the bound calls.
 * PlayTweenOnStart doubles as the playing flag, and enabledCount helps decide which enables read
 * the ends afresh.
 */
#include "level/ZorTweener.h"

#include <cmath>
#include <utility>

#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "level/Equations.h"

namespace {

float anchorBase(float coordinate) {
    // OutX and OutY are factors, and 0 times a factor would leave no distance to travel. With OutX
    // at 3 an element anchored at 50 starts at 150, one anchored at 0 starts at 300.
    return coordinate == 0.0f ? ZorTweener::kZeroAnchorBase : coordinate;
}

}  // namespace

// The settings as the level editor would have left them when the tween was set up.
void ZorTweener::onCreate() { ValidateSettings(); }

void ZorTweener::onEnable() {
    ZorEvents::ZorTweenCall.subscribe<&ZorTweener::PlayTween>(*this);
    tweenRepeat = tweenRepeatCount;
    thisTransfrom = &transform();
    StartTween();
    // Raised only after StartTween, which therefore sees 0 on the first enable and 1 on the
    // second.
    ++enabledCount;
}

void ZorTweener::onDisable() { ZorEvents::ZorTweenCall.unsubscribe<&ZorTweener::PlayTween>(*this); }

void ZorTweener::PlayTween(const Sender& sender) {
    if (sender.textEquals(ScriptName)) beginTween();
}

void ZorTweener::beginTween() {
    const float sinceLoad = world().time().levelTime();
    // The cooldown runs on level time, the motion on game time. A refused call changes nothing, so
    // a run in progress goes on: with a delay of 0.1 after a start at 2.0 s, a call at 2.05 s is
    // ignored.
    if (sinceLoad - lastTime < TweenRepeatDelay) return;
    PlayTweenOnStart = true;
    lastTime = sinceLoad;
    startTime = gameTime();
    canSendMessageOnComplete = true;
}

void ZorTweener::RevereTween() {
    std::swap(tweenBegin, tweenFinish);
    delayTime = 0.0f;
    beginTween();
}

void ZorTweener::ValidateSettings() {
    if (!rect && selectedType == TweenerType::Position) rect = object().component<engine::Layout>();
    // The offset is the resting place only until the first StartTween overwrites it with the begin
    // value; reading it on later enables could take a half-moved position for the end.
    if (engine::Layout* element = rect.get();
        element != nullptr && enabledCount == 0 && PlayTweenOnStart) {
        const engine::Vec2 anchored = element->offset;
        tweenFinish = {anchored.x, anchored.y, 0.0f};
        tweenBegin = {anchorBase(anchored.x) * OutX, anchorBase(anchored.y) * OutY,
                      transform().localPosition().z};
    }
    if (selectedType == TweenerType::Scale) {
        tweenBegin = transform().localScale() * ScaleAmount;
        tweenFinish = transform().localScale();
        // StartTween takes its scale branch only without a layout.
        rect = nullptr;
    }
}

void ZorTweener::StartTween() {
    engine::Transform& pose = *thisTransfrom;
    if (selectedType == TweenerType::Position && UseSlidersForPosition && !rect) {
        tweenFinish = pose.worldPosition();
        tweenBegin = {tweenFinish.x * OutX, tweenFinish.y * OutY, tweenFinish.z};
        pose.setWorldPosition(tweenBegin);
    } else if (useScaleAmount && selectedType == TweenerType::Scale && enabledCount == 1 && !rect) {
        // Only from the second enable: the first uses what the settings check left.
        tweenBegin = pose.localScale() * ScaleAmount;
        tweenFinish = pose.localScale();
        if (PlayTweenOnStart) pose.setLocalScale(tweenBegin);
    } else if (rect) {
        ValidateSettings();
        if (engine::Layout* element = rect.get()) element->offset = {tweenBegin.x, tweenBegin.y};
    }
    if (PlayTweenOnStart) beginTween();
}

void ZorTweener::onFrame() {
    if (!PlayTweenOnStart) return;
    const float now = gameTime();
    const float motionStart = startTime + delayTime;
    // Leaves before the curve and complete are reached, so a zero duration just holds the end
    // value.
    if (timetoFinishTween == 0.0f) {
        apply(tweenFinish);
        return;
    }
    // The playing flag stays set after the last run, so this branch can recur each frame and hold
    // the end value; canSendMessageOnComplete keeps the bound calls from repeating.
    if (now > motionStart + timetoFinishTween) {
        apply(tweenFinish);
        complete();
    } else if (now > motionStart) {
        apply(Equations::ChangeVector(now - motionStart, tweenBegin, tweenFinish - tweenBegin,
                                      timetoFinishTween, ease));
    }
}

void ZorTweener::complete() {
    if (loopTween) {
        beginTween();
    } else if (tweenRepeat != 0) {
        beginTween();
        --tweenRepeat;
    }
    if (canSendMessageOnComplete && tweenRepeat == 0) {
        BoundAction.invoke();
        canSendMessageOnComplete = false;
    }
    // Tests the setting, not the repeats left, so a tween set up with repeats stays enabled.
    if (canDisableScript && tweenRepeatCount == 0) setEnabled(false);
}

void ZorTweener::apply(const engine::Vec3& value) {
    // A curve pushed far past its end can overflow; a pose never takes that.
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) return;
    engine::Transform& pose = *thisTransfrom;
    switch (selectedType) {
        case TweenerType::Position:
            if (engine::Layout* element = rect.get()) {
                element->offset = {value.x, value.y};
            } else {
                pose.setWorldPosition(value);
            }
            break;
        case TweenerType::Scale:
            pose.setLocalScale(value);
            break;
        case TweenerType::UIPosition:
            break;
    }
}

float ZorTweener::gameTime() const { return static_cast<float>(world().time().time); }

void ZorTweener::validate(std::vector<std::string>& problems) const {
    const auto type = static_cast<int32_t>(selectedType);
    if (type < 0 || type > 2) {
        problems.push_back("selectedType " + std::to_string(type) +
                           " is not Position, Scale or UIPosition: nothing would move");
    }
    if (!isKnownEase(ease)) {
        problems.push_back("ease " + std::to_string(static_cast<int32_t>(ease)) +
                           " is outside 0..40: there is no such easing");
    }
    if (timetoFinishTween == 0.0f) {
        problems.push_back(
            "timetoFinishTween is 0: the end value shows at once and the completion calls never "
            "run");
    } else if (timetoFinishTween < 0.0f) {
        problems.push_back("timetoFinishTween " + std::to_string(timetoFinishTween) +
                           " is negative: every run ends the moment it starts");
    }
    if (selectedType == TweenerType::UIPosition) {
        problems.push_back(
            "selectedType UIPosition animates nothing; an interface element moves with Position "
            "and a Layout");
    }
}
