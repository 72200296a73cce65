#pragma once
// A menu screen's focus and its ad controls: gives the screen's first control the
// input focus (keys and gamepads start there), offers the rewarded video that pays
// coins into the purse, and opens the privacy and age-rating notices.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class setFirstSelectedObject : public engine::Behaviour {
public:
    static constexpr int32_t kRewardCoins = 100;

    void onEnable() override;

    // Asks for the rewarded video; its completion pays kRewardCoins into the live
    // purse. The bridge ignores a press while an earlier request is still pending
    // (until its completion or the bridge's cool-down).
    void AddGold();
    // 0: the privacy agreement; any other value: the age-rating notice.
    void showPri(int type);

    engine::Ref<engine::SceneObject> objectToSelect;
};
