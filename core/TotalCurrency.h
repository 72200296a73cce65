#pragma once
// The coin purse: the stored coin balance the shop spends from, and the label that
// shows it. The live instance (the one enabled last) is the only code that changes
// the balance, apart from the scorecard's payout; everything that pays or charges
// coins goes through it.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TotalCurrency : public engine::Behaviour {
public:
    // The live purse of the scene, or null when none is enabled.
    static TotalCurrency* Static(const engine::World& world);
    // The stored balance; needs no purse in the scene.
    static int32_t getCurrencyCount(const engine::World& world);

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    // Change the stored balance by the amount and show it; no lower bound here: the
    // callers test the balance before they charge. Both stop at the ends of the int
    // range instead of wrapping.
    void AddCurrency(int32_t AddingCurrency);
    void SubtractCurrency(int32_t SubtractingCurrency);
    // Reads the stored balance into `totalCurrency` and the label.
    void UpdateCurrency();
    // Erases every stored key: coins, cars, upgrades, level progress.
    void ClearCurrency();

    engine::Ref<engine::Text> TotalCurrencytext;  // may be absent
    int32_t totalCurrency = 0;                    // the balance last read

    // purse + amount, held within the 32-bit range: a purse that wrapped would turn a
    // fortune into a debt the player could never pay off.
    static int32_t boundedSum(int32_t purse, int64_t amount);

    // Coins the developer key P adds.
    static constexpr int32_t kDeveloperCoins = 100000;

private:
    bool isStatic = false;
};
