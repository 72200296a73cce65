#pragma once
// The daily bonus panel shown before the main menu: one bonus a day (days told
// apart by the day of the year), growing with the bonuses already collected.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class dailyBonus : public engine::Behaviour {
public:
    void onFirstFrame() override;

    // A day button's bound call, with the button's name ("day1" to "day4").
    void OnbuttonClick(const std::string& buttonname);
    // Collects today's bonus: pays what the count earns, counts one more collection.
    void CheckPlayerDaysPlayed();
    // Pays `money` coins unless today's bonus was paid already.
    void giveMoney(int32_t money);
    void gotToMainMenu();

    // Coins of the bonus by the number already collected; none past the table.
    static int32_t bonusCoins(int32_t alreadyCollected);

    engine::Ref<engine::SceneObject> mainMenu;
    engine::Ref<engine::SceneObject> dailerewardmenu;
    std::vector<engine::Ref<engine::SceneObject>> dayLocks;  // one per reward day, in order

private:
    std::string todayKey() const;
};
