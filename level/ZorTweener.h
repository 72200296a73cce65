#pragma once
// An eased position or scale tween of its object, or of an interface element's
// anchored position, started on every enable, by a named call on the bus or by
// request; with a delay, repeats, looping and a call list run on completion.
// Game time: a pause holds it.

#include <cstdint>
#include <string>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Layout.h"
#include "level/Ease.h"

namespace engine {
class Transform;
}

// What a ZorTweener animates; UIPosition animates nothing (interface elements move
// through Position with `rect` set).
enum class TweenerType : int32_t { Position = 0, Scale = 1, UIPosition = 2 };

class ZorTweener : public engine::Behaviour {
public:
    // Used as the begin coordinate of an interface element anchored at 0 on an axis.
    static constexpr float kZeroAnchorBase = 100.0f;  // canvas units

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    // Sets up begin and finish for this enable, then starts if playing.
    void StartTween();
    // Starts a run now, unless the last start was less than TweenRepeatDelay ago.
    void beginTween();
    // Plays back from where the tween ends to where it begins, without the delay.
    void RevereTween();
    // Handler of ZorTweenCall: starts when the call names this tween exactly.
    void PlayTween(const Sender& sender);
    // Derives begin and finish from the interface element or the scale.
    void ValidateSettings();

    TweenerType selectedType = TweenerType::Position;
    std::string ScriptName = "ScriptName";
    bool PlayTweenOnStart = true;  // also the playing flag
    engine::Vec3 tweenBegin{0.0f};
    engine::Vec3 tweenFinish{0.0f};
    float startTime = 0.0f;          // game time of the current run's start
    float timetoFinishTween = 1.0f;  // seconds
    float delayTime = 0.0f;          // seconds
    Ease ease = Ease::EaseOutBounce;
    engine::Transform* thisTransfrom = nullptr;
    int32_t enabledCount = 0;
    bool UseSlidersForPosition = true;
    float OutX = 1.0f;
    float OutY = 1.0f;
    bool useScaleAmount = true;
    float ScaleAmount = 1.0f;
    bool loopTween = false;
    int32_t tweenRepeatCount = 0;
    int32_t tweenRepeat = 0;
    bool canDisableScript = false;
    bool canSendMessageOnComplete = false;
    engine::CallList BoundAction;
    engine::Ref<engine::Layout> rect;
    float lastTime = 0.0f;          // seconds since level load of the last start
    float TweenRepeatDelay = 0.1f;  // seconds

private:
    void apply(const engine::Vec3& value);
    void complete();
    float gameTime() const;
};
