#pragma once
// What the shop's buyers share: taking the price of a purchase from the purse.

#include <cstdint>

namespace engine {
class World;
}

// Takes `coins` through the scene's live purse, so its label follows; a scene
// without one is still charged, in the store, so a purchase is never free.
void chargeCoins(engine::World& world, int32_t coins);
