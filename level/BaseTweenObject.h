#pragma once
// One timed tween of a Tweener: the designer's description (duration, delay, easing,
// target) and, in the running copies, its progress. The three kinds differ only in
// their target and the start value they capture when their delay is over.

#include <string>

#include "engine/core/Math.h"
#include "level/Ease.h"
#include "level/TweenType.h"

class BaseTweenObject {
public:
    float totalTime = 0.0f;  // seconds of game time
    float delay = 0.0f;      // seconds between the start time and the motion
    Ease ease = Ease::Linear;

    // Stamps the id from the current game time (seconds), so tweens added in one
    // frame share it and never stop one another.
    void Init(float gameTime);
    // Takes duration, delay, easing and kind from `source`.
    void CopyTween(const BaseTweenObject& source);

    TweenType tweenType() const { return _tweenType; }
    void setTweenType(TweenType value) { _tweenType = value; }
    float startTime() const { return _startTime; }
    void setStartTime(float value) { _startTime = value; }
    bool ended() const { return _ended; }
    void setEnded(bool value) { _ended = value; }
    bool canStart() const { return _canStart; }
    void setCanStart(bool value) { _canStart = value; }
    const std::string& id() const { return _id; }
    void setId(std::string value) { _id = std::move(value); }

protected:
    explicit BaseTweenObject(TweenType kind) : _tweenType(kind) {}

private:
    TweenType _tweenType;
    float _startTime = 0.0f;  // game time of creation or of the last loop
    bool _ended = false;
    bool _canStart = false;
    std::string _id;
};

// Moves the object to a world position (metres).
class TweenPositionObject : public BaseTweenObject {
public:
    TweenPositionObject() : BaseTweenObject(TweenType::TweenPosition) {}
    engine::Vec3 tweenValue{0.0f};
    const engine::Vec3& startValue() const { return _startValue; }
    void setStartValue(const engine::Vec3& value) { _startValue = value; }

private:
    engine::Vec3 _startValue{0.0f};
};

// Turns the object to world Euler angles (degrees), eased per angle without
// wrapping: 350 to 10 turns back through 340 degrees.
class TweenRotationObject : public BaseTweenObject {
public:
    TweenRotationObject() : BaseTweenObject(TweenType::TweenRotation) {}
    engine::Vec3 tweenValue{0.0f};
    const engine::Vec3& startValue() const { return _startValue; }
    void setStartValue(const engine::Vec3& value) { _startValue = value; }

private:
    engine::Vec3 _startValue{0.0f};
};

// Fades the object's image or renderer colour to an alpha (0..1).
class TweenAlphaObject : public BaseTweenObject {
public:
    TweenAlphaObject() : BaseTweenObject(TweenType::TweenAlpha) {}
    float tweenValue = 0.0f;
    float startValue() const { return _startValue; }
    void setStartValue(float value) { _startValue = value; }

private:
    float _startValue = 0.0f;
};
