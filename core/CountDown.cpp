#include "core/CountDown.h"

#include "core/LevelRoles.h"
#include "core/ZorEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace {
constexpr float kGoImageDelay = 0.1f;  // seconds after the last step
constexpr float kStartDelay = 1.5f;    // seconds after the last step

// Level data may leave an image out; the count-down goes on without it.
void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}
}  // namespace

void CountDown::onEnable() {
    setActive(Hud, false);
    // A "3" standing over the fly-over would be a count that does not count.
    setActive(three, false);
    Count = 0;
}

void CountDown::onFirstFrame() {
    if (world().findComponent<FollowCameraRole>() == nullptr) begin();
}

void CountDown::begin() {
    setActive(three, true);
    if (auto* animation = object().component<engine::Animator>()) animation->setEnabled(true);
}

void CountDown::CounterChange() {
    switch (Count++) {
        case 0:
            setActive(two, true);
            setActive(three, false);
            break;
        case 1:
            setActive(one, true);
            setActive(two, false);
            break;
        case 2:
            setActive(go, true);
            // The game starts as "go" appears, not when it goes away: a player who
            // sees "go" and cannot yet drive has been told something untrue.
            ZorEvents::OnGameStart.raise();
            callLater("lateShowImage", kGoImageDelay);
            setActive(one, false);
            callLater("StartUp", kStartDelay);
            break;
        default:
            break;
    }
}

void CountDown::StartUp() {
    setActive(go, false);
    setActive(Hud, true);
    setActive(CountDownparent, false);
}

void CountDown::lateShowImage() {}
