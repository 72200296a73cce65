/*
 * Runs timed tweens on the object's world position, world rotation and colour alpha. The first
 * frame copies the designer's lists into `tweens`; after that each frame first starts the copies
 * whose delay has passed, then moves the started ones. A copy goes from waiting to started to
 * ended through two flags, canStart and ended, and is never removed when it ends. Once all have
 * ended, loopArray resets the flags and start times for another round.
 */
#include "level/Tweener.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "level/Equations.h"

namespace {

// The colour an alpha tween fades: an interface image first, else the renderer's.
engine::Color* fadedColour(const engine::SceneObject& object) {
    // The result points into the component itself, so callers fade by writing through it. It is
    // looked up afresh for each use rather than stored.
    if (auto* graphic = object.component<engine::Graphic>()) return &graphic->color;
    if (auto* renderer = object.component<engine::MeshRenderer>()) return &renderer->color;
    return nullptr;
}

// A curve evaluated far outside its range can overflow; such a value is dropped
// rather than written into a pose.
bool finite(const engine::Vec3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

}  // namespace

BaseTweenObject& baseOf(Tweener::RunningTween& tween) {
    // The explicit return type matters: without it the lambda would return a copy, and flags set
    // through the result would be lost.
    return std::visit([](BaseTweenObject& base) -> BaseTweenObject& { return base; }, tween);
}

void Tweener::onFirstFrame() {
    // Drops anything added before the first frame, so the set starts as exactly the three lists.
    tweens.clear();
    AddTweens();
}

void Tweener::onFrame() {
    // Starting comes before updating, so a tween whose delay has just passed already moves in this
    // frame and has its start value captured by then.
    DetectDelay();
    UpdateTween();
}

void Tweener::TweenPosition(const TweenPositionObject& obj) { addRunning(obj); }
void Tweener::TweenRotation(const TweenRotationObject& obj) { addRunning(obj); }
void Tweener::TweenAlpha(const TweenAlphaObject& obj) { addRunning(obj); }

template <class Tween>
void Tweener::addRunning(const Tween& obj) {
    // Works on a copy, which leaves the designer's entry untouched and lets it be added again.
    // Appending can reallocate `tweens`, so a reference obtained from baseOf must not be kept
    // across a call to this.
    Tween running;
    running.setStartTime(gameTime());
    running.CopyTween(obj);
    running.tweenValue = obj.tweenValue;
    running.Init(gameTime());
    tweens.emplace_back(std::move(running));
}

void Tweener::ClearTweensSameType(const BaseTweenObject& obj) {
    for (RunningTween& running : tweens) {
        BaseTweenObject& other = baseOf(running);
        // The id test keeps the tween that is just starting from ending itself, since it is in the
        // list too.
        if (other.id() != obj.id() && other.tweenType() == obj.tweenType()) EndTween(other);
    }
}

void Tweener::EndTween(BaseTweenObject& tween) { tween.setEnded(true); }

void Tweener::AddTweens() {
    for (const auto& obj : positions) TweenPosition(obj);
    for (const auto& obj : rotations) TweenRotation(obj);
    for (const auto& obj : alphas) TweenAlpha(obj);
}

void Tweener::DetectDelay() {
    const float now = gameTime();
    // By index: a start may end others, never add or remove any.
    for (size_t i = 0; i < tweens.size(); ++i) {
        BaseTweenObject& tween = baseOf(tweens[i]);
        // The comparison is strict: stamped at 10 with a delay of 2, a tween starts on the first
        // frame later than 12. With no delay it still waits until the clock has moved past its
        // stamp.
        if (tween.canStart() || !(now > tween.startTime() + tween.delay)) continue;
        // The start value is read now, not when the tween was added, so the motion leaves from
        // wherever the object is after the delay.
        captureStart(tweens[i]);
        ClearTweensSameType(tween);
        tween.setCanStart(true);
    }
}

void Tweener::captureStart(RunningTween& tween) {
    const engine::Transform& pose = transform();
    if (auto* position = std::get_if<TweenPositionObject>(&tween)) {
        position->setStartValue(pose.worldPosition());
    } else if (auto* rotation = std::get_if<TweenRotationObject>(&tween)) {
        rotation->setStartValue(pose.eulerAngles());
    } else if (auto* alpha = std::get_if<TweenAlphaObject>(&tween)) {
        const engine::Color* colour = fadedColour(object());
        // With nothing to fade, the start falls back to fully opaque, so the tween can still run
        // out its time.
        alpha->setStartValue(colour != nullptr ? colour->a : 1.0f);
    }
}

void Tweener::UpdateTween() {
    size_t endedCount = 0;
    for (RunningTween& running : tweens) {
        BaseTweenObject& tween = baseOf(running);
        if (tween.canStart() && !tween.ended()) {
            std::visit(
                [this](auto& kind) {
                    using Kind = std::decay_t<decltype(kind)>;
                    // Branches for the other kinds are discarded at compile time; a plain if would
                    // not compile, because each update method accepts only its own tween type.
                    if constexpr (std::is_same_v<Kind, TweenPositionObject>) UpdatePosition(kind);
                    if constexpr (std::is_same_v<Kind, TweenRotationObject>) UpdateRotation(kind);
                    if constexpr (std::is_same_v<Kind, TweenAlphaObject>) UpdateAlpha(kind);
                },
                running);
        }
        if (tween.ended()) ++endedCount;
        // The count can equal the size only on the last pass: with three tweens it reaches 3 at
        // the third at the earliest. So the reset comes after each tween has been visited, and an
        // empty list never loops.
        if (endedCount == tweens.size() && loopArray) MakeLoop();
    }
}

// Sends each tween back to waiting, with its delay counted from now. Since canStart is cleared,
// DetectDelay captures a new start value, taken from the pose the previous round left behind.
void Tweener::MakeLoop() {
    for (RunningTween& running : tweens) {
        BaseTweenObject& tween = baseOf(running);
        tween.setEnded(false);
        tween.setCanStart(false);
        tween.setStartTime(gameTime());
    }
}

void Tweener::UpdatePosition(TweenPositionObject& tween) {
    // A tween without duration writes its exact target and ends in one update, with no easing
    // involved.
    if (tween.totalTime == 0.0f) {
        EndTween(tween);
        transform().setWorldPosition(tween.tweenValue);
        return;
    }
    // Ending only sets a flag, so the value for this frame is still computed and written below.
    if (pastEnd(tween)) EndTween(tween);
    const engine::Vec3 value =
        Equations::ChangeVector(elapsed(tween), tween.startValue(),
                                tween.tweenValue - tween.startValue(), tween.totalTime, tween.ease);
    if (finite(value)) transform().setWorldPosition(value);
}

void Tweener::UpdateRotation(TweenRotationObject& tween) {
    if (tween.totalTime == 0.0f) {
        EndTween(tween);
        transform().setEulerAngles(tween.tweenValue);
        return;
    }
    if (pastEnd(tween)) EndTween(tween);
    // Each angle is eased as a plain number, without taking the shorter way round: from 350 to 10
    // the change is -340 degrees, not 20.
    const engine::Vec3 angles =
        Equations::ChangeVector(elapsed(tween), tween.startValue(),
                                tween.tweenValue - tween.startValue(), tween.totalTime, tween.ease);
    if (finite(angles)) transform().setEulerAngles(angles);
}

void Tweener::UpdateAlpha(TweenAlphaObject& tween) {
    const float alpha =
        Equations::ChangeFloat(elapsed(tween), tween.startValue(),
                               tween.tweenValue - tween.startValue(), tween.totalTime, tween.ease);
    engine::Color* colour = fadedColour(object());
    // The alpha computed above is ignored in this case and the target is written directly.
    if (tween.totalTime == 0.0f) {
        EndTween(tween);
        if (colour != nullptr) colour->a = tween.tweenValue;
        return;
    }
    if (colour != nullptr && std::isfinite(alpha)) colour->a = alpha;
    // Stands outside the colour check, so a tween with nothing to fade still ends and does not
    // hold up the loop.
    if (pastEnd(tween)) EndTween(tween);
}

float Tweener::gameTime() const { return static_cast<float>(world().time().time); }

float Tweener::elapsed(const BaseTweenObject& tween) const {
    // Stamped at 10 with a delay of 2, a tween is 1 second into its motion at 13.
    return gameTime() - (tween.startTime() + tween.delay);
}

bool Tweener::pastEnd(const BaseTweenObject& tween) const {
    // With a totalTime of 3 the same tween ends on the first frame later than 15; at exactly 15 it
    // is still running.
    return gameTime() > tween.startTime() + tween.delay + tween.totalTime;
}

namespace {

// Reports the problems of one list, naming each entry by list and index, as in
// "positions[2].ease". It changes nothing, and one entry can produce several messages.
template <class Tween>
void checkList(const std::vector<Tween>& list, const char* listName,
               std::vector<std::string>& problems) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string entry = std::string(listName) + "[" + std::to_string(i) + "]";
        const Tween& tween = list[i];
        if (!isKnownEase(tween.ease)) {
            problems.push_back(entry + ".ease " + std::to_string(static_cast<int32_t>(tween.ease)) +
                               " is outside 0..40: there is no such easing");
        }
        if (tween.totalTime == 0.0f) {
            // Zero and negative durations are told apart because they play differently. Zero takes
            // the direct jump to the target, while -1 puts the end before the start, so the first
            // update already finds the tween past its end.
            problems.push_back(entry + ".totalTime is 0: the tween jumps to its end at once");
        } else if (tween.totalTime < 0.0f) {
            problems.push_back(entry + ".totalTime " + std::to_string(tween.totalTime) +
                               " is negative: the tween ends the moment it starts");
        }
        if (tween.delay < 0.0f) {
            problems.push_back(entry + ".delay " + std::to_string(tween.delay) + " is negative");
        }
    }
}

}  // namespace

void Tweener::validate(std::vector<std::string>& problems) const {
    checkList(positions, "positions", problems);
    checkList(rotations, "rotations", problems);
    checkList(alphas, "alphas", problems);
    // Uses the same lookup as the running fade, so the report matches what playing would find. It
    // is made once per object, however many alphas are listed.
    if (!alphas.empty() && fadedColour(object()) == nullptr) {
        problems.push_back(
            "alphas are listed but the object has neither an Image, a Text nor a MeshRenderer: "
            "nothing to fade");
    }
}
