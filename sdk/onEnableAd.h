#pragma once
// Announces on the bus, with its object's name, that an ad-carrying screen opened.

#include "engine/core/Behaviour.h"

class onEnableAd : public engine::Behaviour {
public:
    void onEnable() override;
};
