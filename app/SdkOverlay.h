#pragma once
// Draws what the simulated publisher SDK has "on screen" over the game in a window:
// a full-screen ad naming its placement (a click closes it early), banners along
// the bottom edge, and toasts. The real SDK draws these itself on the phone.

#include "engine/core/WorldSystem.h"

namespace engine {
class World;
class SimulatedHost;
}  // namespace engine

namespace app {

class SdkOverlay : public engine::WorldSystem {
public:
    SdkOverlay(engine::World& shown, engine::SimulatedHost& sdk) : world(shown), host(sdk) {}

    // A press while a full-screen ad is up closes it.
    void frameStart() override;
    void render() override;

private:
    engine::World& world;
    engine::SimulatedHost& host;
};

}  // namespace app
