#pragma once
// A developer's shortcut: a scene holding it starts with a purse too deep to empty.
// No shipped scene holds one.

#include <cstdint>

#include "engine/core/Behaviour.h"

class test : public engine::Behaviour {
public:
    void onFirstFrame() override;

    static constexpr int32_t kCoins = 1000000000;
};
