#pragma once
// The coins-for-video offer: shows its video button when a video is available and
// the not-available button otherwise. Nothing in this game reports a video as
// available, so the not-available button is the one players see.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class WatchVideoToGetcoins : public engine::Behaviour {
public:
    void onEnable() override;
    // The video button: a click sound and the wish for a video on the bus.
    void ShowVideo();

    int32_t CurrencyCountToAward = 1000;
    engine::Ref<engine::SceneObject> AvailableBtn;
    engine::Ref<engine::SceneObject> NotAvailablebtn;
    static inline bool isVideoAvailable = false;
};
