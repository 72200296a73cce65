#pragma once
// On the fail panel: a player who keeps crashing is offered nitrous instead of the
// panel, from the fourth time the panel opens. The count lasts as long as the panel.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class NitrousRecomendatation : public engine::Behaviour {
public:
    void onEnable() override;

    // Times the panel opened before the offer replaces it.
    static constexpr int32_t kCrashesBeforeOffer = 3;

    engine::Ref<engine::SceneObject> NitrousBuyMenu;
    engine::Ref<engine::SceneObject> GameFailmenu;
    int32_t EnableCount = 0;
};
