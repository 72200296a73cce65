#pragma once
// Watches a run for the program's summary line and its stop condition: whether
// the car reached the finish (its state passes through Succeeded for a single
// physics step), the run's coins, where the car is, and whether the scorecard's
// buttons are up (the end of a finished run).

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "vehicle/PlayerCar.h"

class GameEnd;

namespace engine {
class World;
}

namespace app {

class RunReport : public engine::WorldSystem {
public:
    explicit RunReport(engine::World& watched) : world(watched) {}

    // Samples the car after every physics step, so a one-step state is not missed.
    void physicsStep(float delta) override;
    void frameEnd() override;
    // The scorecard is heard of when it opens, not looked for every frame.
    void behaviourEnabled(engine::Behaviour& behaviour) override;

    // True once the scorecard shows its buttons.
    bool ended() const { return scorecardDone; }
    // The summary: scene, frames, time, the stored coin purse, and with a car the
    // level played, its state, coins, stars and position.
    void write(nlohmann::json& summary) const;

private:
    void sample();

    engine::World& world;
    PlayerCarRef car;
    engine::Ref<GameEnd> scorecard;
    bool carSeen = false;
    std::string level;  // the scene the car was last seen in
    bool reachedFinish = false;
    bool scorecardShown = false;
    bool scorecardDone = false;
    std::string lastState = "None";
    bool wasDown = false;  // the car was dead or stopped at the last sample
    int continues = 0;     // times the car came back to life where it was put
    float continuedX = 0.0f, continuedY = 0.0f;
    int coins = 0;
    float carX = 0.0f, carY = 0.0f;
};

}  // namespace app
