#pragma once
// The tester's unlock-all: every level of both worlds open with two stars, and a
// pile of coins, each time a scene holding it starts.

#include <cstdint>

#include "engine/core/Behaviour.h"

class AutoUnlock : public engine::Behaviour {
public:
    void onFirstFrame() override;

    static constexpr int32_t kStars = 2;
    static constexpr int32_t kCoins = 323333;
};
