/*
 * Stamps tween ids and copies tween settings, leaving the copy's progress, id and target value
 * alone.
 */
#include "level/BaseTweenObject.h"

#include <cstdio>

void BaseTweenObject::Init(float gameTime) {
    char stamp[32];
    // Seven significant digits are kept: 12.5 gives "tween12.5".
    std::snprintf(stamp, sizeof stamp, "tween%.7g", static_cast<double>(gameTime));
    _id = stamp;
}

void BaseTweenObject::CopyTween(const BaseTweenObject& source) {
    totalTime = source.totalTime;
    delay = source.delay;
    ease = source.ease;
    _tweenType = source._tweenType;
}
