// The railway crossing and the coin gate with the real car: each lets through the
// car that has earned the way (opening the finish beyond) and wrecks one that has
// not, a second after it arrives.

#include "MechanismWorld.h"
#include "level/CoinChecker.h"
#include "ui/Zor_InGameUiController.h"

namespace level_testing {
namespace {

constexpr float kGateX = 30.0f;

class Gate : public MechanismWorld {
protected:
    void SetUp() override {
        road(-20.0f, 70.0f);
        car = spawn("Car1", {0.0f, kSpawnHeight, 0.0f});
        ASSERT_NE(car.object, nullptr);
    }
    // Drives the car into the gate, then checks the run a moment later and after the delay.
    void driveThrough(bool earned) {
        ASSERT_TRUE(driveTo(car, kGateX - 1.0f, 15.0f));
        seconds(0.5f);
        EXPECT_EQ(crashes->crashCalls, 0) << "wrecked before the train could come";
        seconds(1.0f);
        EXPECT_EQ(crashes->crashCalls > 0, !earned);
        if (earned) return;
        // Marked dead, which the car itself turns into its game-over state a step later.
        const PlayerStates state = car.control->currentState;
        EXPECT_TRUE(state == PlayerStates::Dead || state == PlayerStates::None);
    }

    vehicle_testing::SpawnedCar car;
};

struct RailwayCase {
    const char* name;
    bool coinOnTheRoad;  // lowered to the car's height, so the car picks it up
};

class RailwayCrossing : public Gate, public testing::WithParamInterface<RailwayCase> {};

TEST_P(RailwayCrossing, OpensTheFinishOnlyForACarThatTookTheCoin) {
    ASSERT_NE(prop("RailwayCrossing", {kGateX, 0.0f, 0.0f}), nullptr);
    engine::SceneObject& coin = object("RailwayCrossing/CrossingCoin");
    if (GetParam().coinOnTheRoad) coin.transform().setLocalPosition({-6.0f, 1.0f, 0.0f});
    driveThrough(GetParam().coinOnTheRoad);
    EXPECT_EQ(coin.activeSelf(), !GetParam().coinOnTheRoad);
    EXPECT_EQ(object("RailwayCrossing/Finish").activeSelf(), GetParam().coinOnTheRoad);
}

INSTANTIATE_TEST_SUITE_P(Cars, RailwayCrossing,
                         testing::Values(RailwayCase{"WithTheCoin", true},
                                         RailwayCase{"WithoutTheCoin", false}),
                         [](const auto& named) { return std::string(named.param.name); });

struct CoinGateCase {
    const char* name;
    int32_t coins;
    bool passes;
};

class CoinGate : public Gate, public testing::WithParamInterface<CoinGateCase> {};

TEST_P(CoinGate, CountsTheCoinsOfTheRun) {
    // The HUD as the gate reads it: the run's coins, its hooks not running.
    engine::SceneObject* screen = world.createObject("HUD");
    screen->setActive(false);
    auto* hud = screen->addComponent<Zor_InGameUiController>();
    hud->collectedCoins = GetParam().coins;
    ASSERT_NE(prop("CoinGate", {kGateX, 0.0f, 0.0f}), nullptr);
    object("CoinGate/Gate").component<CoinChecker>()->inGameUIScript = hud;
    driveThrough(GetParam().passes);
    EXPECT_EQ(object("CoinGate/Finish").activeSelf(), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Runs, CoinGate,
                         testing::Values(CoinGateCase{"NoCoins", 0, false},
                                         CoinGateCase{"TwoCoins", 2, false},
                                         CoinGateCase{"ThreeCoins", 3, true},
                                         CoinGateCase{"TenCoins", 10, true}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace level_testing
