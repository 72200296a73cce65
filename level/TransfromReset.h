#pragma once
// Remembers where its object sat each time it is switched on, so a level script
// can put a knocked-about prop back exactly as it was.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class TransfromReset : public engine::Behaviour {
public:
    void onEnable() override;

    void storeValues();
    void ObjectResetPosition();

    engine::Vec3 Position{0.0f};                    // local, metres
    engine::Vec3 Scale{1.0f};                       // local
    engine::Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};  // local
};
