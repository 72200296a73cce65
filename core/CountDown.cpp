#include "core/CountDown.h"

#include "core/ZorEvents.h"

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
    Count = 0;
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
    ZorEvents::OnGameStart.raise();
    setActive(Hud, true);
    setActive(CountDownparent, false);
}

void CountDown::lateShowImage() {}
