#pragma once
// Plays a designer's lists of timed position, rotation and alpha tweens on its
// object, each after its own delay, and can replay the whole set when everything
// has ended. Game time throughout: a pause holds every tween where it is.

#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "level/BaseTweenObject.h"

class Tweener : public engine::Behaviour {
public:
    using RunningTween = std::variant<TweenPositionObject, TweenRotationObject, TweenAlphaObject>;

    void onFirstFrame() override;
    void onFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    // Append a running copy of `obj`, stamped with the current game time.
    void TweenPosition(const TweenPositionObject& obj);
    void TweenRotation(const TweenRotationObject& obj);
    void TweenAlpha(const TweenAlphaObject& obj);
    // Ends every running tween of `obj`'s kind with another id.
    void ClearTweensSameType(const BaseTweenObject& obj);
    void EndTween(BaseTweenObject& tween);

    void AddTweens();
    void DetectDelay();
    void UpdateTween();
    void MakeLoop();
    void UpdatePosition(TweenPositionObject& tween);
    void UpdateRotation(TweenRotationObject& tween);
    void UpdateAlpha(TweenAlphaObject& tween);

    std::vector<TweenPositionObject> positions;
    std::vector<TweenRotationObject> rotations;
    std::vector<TweenAlphaObject> alphas;
    bool loopArray = false;
    std::vector<RunningTween> tweens;  // the running copies; the lists above never change

private:
    template <class Tween>
    void addRunning(const Tween& obj);
    void captureStart(RunningTween& tween);
    float gameTime() const;
    // Time into the tween's motion (after its delay), seconds.
    float elapsed(const BaseTweenObject& tween) const;
    bool pastEnd(const BaseTweenObject& tween) const;
};

// The running tween's shared part, whatever its kind.
BaseTweenObject& baseOf(Tweener::RunningTween& tween);
