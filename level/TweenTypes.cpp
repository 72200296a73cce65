/*
 * Binds the tweens and scripted movers to the names used in scene files. Enums are registered
 * first, then the three tween descriptions, then the behaviours, beginning with the Tweener that
 * holds lists of those descriptions. The easing names are generated rather than written out, and a
 * shared template registers the fields common to the three descriptions. Strings and enum numbers
 * are what stored data refers to, so they must stay in step with the C++ enums.
 */
#include "level/TweenTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/RegistryBuilder.h"
#include "level/MoveTo.h"
#include "level/Tweener.h"
#include "level/ZorTweener.h"
#include "level/ZorUIFadeOutNIn.h"
#include "level/curveMove.h"
#include "level/curveRotation.h"

namespace {

// Builds the 41 easing names with their numbers: "Linear" is 0, and ten families of four variants
// fill 1 to 40. "EaseInQuad" is 1, "EaseOutInQuad" is 4, "EaseInCubic" is 5 and "EaseOutInBounce"
// is 40.
std::vector<std::pair<std::string, int>> easeNames() {
    // The order of both arrays decides the numbers. Inserting a family in the middle would shift
    // each later one by four and change what stored values mean.
    static constexpr const char* kFamilies[] = {"Quad", "Cubic", "Quart",   "Quint", "Sine",
                                                "Expo", "Circ",  "Elastic", "Back",  "Bounce"};
    static constexpr const char* kVariants[] = {"EaseIn", "EaseOut", "EaseInOut", "EaseOutIn"};
    std::vector<std::pair<std::string, int>> names{{"Linear", 0}};
    // Runs on across families and is never reset, so the number for family f and variant v, both
    // counted from 0, is 4 * f + v + 1: "EaseInSine" is 4 * 4 + 0 + 1 = 17.
    int value = 1;
    for (const char* family : kFamilies) {
        for (const char* variant : kVariants)
            names.emplace_back(std::string(variant) + family, value++);
    }
    return names;
}

// The description fields every kind of Tweener tween shares, then its target.
template <class Tween>
void registerTweenDescription(engine::TypeRegistry& registry, const char* name) {
    // A pointer to an inherited member has the base class in its type, so the casts turn it into a
    // member pointer of Tween itself. The target needs no cast, and its type follows the tween: a
    // vector for position and rotation, a single number for alpha.
    engine::registerType<Tween>(registry, name)
        .field("totalTime", static_cast<float Tween::*>(&BaseTweenObject::totalTime))
        .field("delay", static_cast<float Tween::*>(&BaseTweenObject::delay))
        .field("ease", static_cast<Ease Tween::*>(&BaseTweenObject::ease))
        .field("tweenValue", &Tween::tweenValue);
}

}  // namespace

void registerTweenTypes(engine::TypeRegistry& registry) {
    engine::registerEnum<Ease>(registry, easeNames());
    // These numbers repeat the values given in the TweenType enum and must change together with
    // them.
    engine::registerEnum<TweenType>(
        registry, {{"TweenPosition", 0}, {"TweenRotation", 1}, {"TweenAlpha", 2}});
    engine::registerEnum<MoveType>(registry, {{"X", 0}, {"Y", 1}, {"Z", 2}, {"All", 3}});
    // This is a separate enum from TweenType: its names carry no "Tween" prefix, and 1 means Scale
    // here but rotation there.
    engine::registerEnum<TweenerType>(registry, {{"Position", 0}, {"Scale", 1}, {"UIPosition", 2}});
    engine::registerEnum<FadeType>(registry, {{"FadeIn", 0}, {"FadeOut", 1}, {"Fade0To1to0", 2}});

    // All three go through the same template, so a shared field added there appears on each kind
    // at once.
    registerTweenDescription<TweenPositionObject>(registry, "TweenPositionObject");
    registerTweenDescription<TweenRotationObject>(registry, "TweenRotationObject");
    registerTweenDescription<TweenAlphaObject>(registry, "TweenAlphaObject");

    // Only the designer's lists and the loop flag are registered. The running copies in `tweens`
    // are left out, since they are rebuilt from the lists on the first frame.
    engine::registerType<Tweener>(registry, "Tweener")
        .field("positions", &Tweener::positions)
        .field("rotations", &Tweener::rotations)
        .field("alphas", &Tweener::alphas)
        .field("loopArray", &Tweener::loopArray)
        .method("AddTweens", &Tweener::AddTweens)
        .method("MakeLoop", &Tweener::MakeLoop);

    engine::registerType<MoveTo>(registry, "MoveTo")
        .field("ShouldStartMovingOnstart", &MoveTo::ShouldStartMovingOnstart)
        .field("selectedType", &MoveTo::selectedType)
        .field("MoveVec3", &MoveTo::MoveVec3)
        .field("MoveSpeed", &MoveTo::MoveSpeed)
        .field("IsLocalMove", &MoveTo::IsLocalMove)
        .field("CallZorActionScriptOnFinish", &MoveTo::CallZorActionScriptOnFinish)
        .field("ShouldDisableScriptOnFinish", &MoveTo::ShouldDisableScriptOnFinish)
        .field("ZorActionScriptIDName", &MoveTo::ZorActionScriptIDName)
        .method("startMoving", &MoveTo::startMoving)
        .method("AppendVec3", &MoveTo::AppendVec3)
        .method("CallZorAction", &MoveTo::CallZorAction);

    // "tweenBegin" is a field while "beginTween" is a method; swapping the two names would point
    // data or calls at the wrong member.
    engine::registerType<ZorTweener>(registry, "ZorTweener")
        .field("selectedType", &ZorTweener::selectedType)
        .field("ScriptName", &ZorTweener::ScriptName)
        .field("PlayTweenOnStart", &ZorTweener::PlayTweenOnStart)
        .field("tweenBegin", &ZorTweener::tweenBegin)
        .field("tweenFinish", &ZorTweener::tweenFinish)
        .field("timetoFinishTween", &ZorTweener::timetoFinishTween)
        .field("delayTime", &ZorTweener::delayTime)
        .field("ease", &ZorTweener::ease)
        .field("UseSlidersForPosition", &ZorTweener::UseSlidersForPosition)
        .field("OutX", &ZorTweener::OutX)
        .field("OutY", &ZorTweener::OutY)
        .field("useScaleAmount", &ZorTweener::useScaleAmount)
        .field("ScaleAmount", &ZorTweener::ScaleAmount)
        .field("loopTween", &ZorTweener::loopTween)
        .field("tweenRepeatCount", &ZorTweener::tweenRepeatCount)
        .field("canDisableScript", &ZorTweener::canDisableScript)
        .field("BoundAction", &ZorTweener::BoundAction)
        .field("rect", &ZorTweener::rect)
        .field("TweenRepeatDelay", &ZorTweener::TweenRepeatDelay)
        .method("StartTween", &ZorTweener::StartTween)
        .method("beginTween", &ZorTweener::beginTween)
        .method("RevereTween", &ZorTweener::RevereTween)
        .method("ValidateSettings", &ZorTweener::ValidateSettings);

    // Registered without methods, unlike the tweener above, so nothing on it can be called by name
    // through this entry.
    engine::registerType<ZorUIFadeOutNIn>(registry, "ZorUIFadeOutNIn")
        .field("fadeType", &ZorUIFadeOutNIn::fadeType)
        .field("TimeDuration", &ZorUIFadeOutNIn::TimeDuration)
        .field("TimeStayAt1", &ZorUIFadeOutNIn::TimeStayAt1);

    // "Delay" is a method, whereas the waiting time itself is the field "move_delay_time".
    engine::registerType<curveMove>(registry, "curveMove")
        .field("curve", &curveMove::curve)
        .field("speed", &curveMove::speed)
        .field("move_delay_time", &curveMove::move_delay_time)
        .field("QuickSlideOnEnable", &curveMove::QuickSlideOnEnable)
        .field("quickSlideDistance", &curveMove::quickSlideDistance)
        .method("Delay", &curveMove::Delay);

    engine::registerType<curveRotation>(registry, "curveRotation")
        .field("curve", &curveRotation::curve)
        .field("speed", &curveRotation::speed)
        .field("increment", &curveRotation::increment);
}
