/*
 * Pays the bonus for the current day and hands over to the main menu. The first frame opens the
 * menu at once if enough bonuses were collected or today's key is already set, then activates the
 * locks and lifts the one at the stored count. A day button leads through CheckPlayerDaysPlayed,
 * which pays by that count, opens the menu and raises the count, while giveMoney marks the day.
 */
#include "menus/dailyBonus.h"

#include <array>
#include <string_view>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "core/TotalCurrency.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace {

constexpr std::array<int32_t, 4> kCoinsByCount = {10, 20, 30, 40};
constexpr std::array<std::string_view, 4> kDayButtons = {"day1", "day2", "day3", "day4"};
// The panel stops opening once this many bonuses were collected.
constexpr int32_t kBonusesOffered = 3;

}  // namespace

int32_t dailyBonus::bonusCoins(int32_t alreadyCollected) {
    // A count of 0 gives 10 and a count of 2 gives 30; a negative count, or 4 and above, gives 0
    // instead of reading outside the table.
    if (alreadyCollected < 0 || alreadyCollected >= static_cast<int32_t>(kCoinsByCount.size()))
        return 0;
    return kCoinsByCount[static_cast<size_t>(alreadyCollected)];
}

void dailyBonus::onFirstFrame() {
    const int32_t count = SavedProgress::readInt(world(), SavedKeys::AlreadyGivenDayCount);
    if (count >= kBonusesOffered) gotToMainMenu();
    if (!SavedProgress::readString(world(), todayKey()).empty()) gotToMainMenu();
    for (const auto& lock : dayLocks) {
        if (lock) lock->setActive(true);
    }
    if (count >= 0 && count < static_cast<int32_t>(dayLocks.size())) {
        if (const auto& open = dayLocks[static_cast<size_t>(count)]) open->setActive(false);
    }
}

void dailyBonus::OnbuttonClick(const std::string& buttonname) {
    bool dayButton = false;
    for (std::string_view name : kDayButtons) dayButton = dayButton || buttonname == name;
    // Which of the four was pressed makes no difference to the amount, which comes from the stored
    // count.
    if (!dayButton) return;
    CheckPlayerDaysPlayed();
}

void dailyBonus::CheckPlayerDaysPlayed() {
    const int32_t count = SavedProgress::readInt(world(), SavedKeys::AlreadyGivenDayCount);
    if (bonusCoins(count) > 0) giveMoney(bonusCoins(count));
    gotToMainMenu();
    // Counted whether it paid or not: a second collection on one day still counts.
    const int32_t counted = SavedProgress::readInt(world(), SavedKeys::AlreadyGivenDayCount);
    SavedProgress::writeInt(world(), SavedKeys::AlreadyGivenDayCount, counted + 1);
}

void dailyBonus::giveMoney(int32_t money) {
    // Any text under today's key blocks the payment, whatever it says.
    if (!SavedProgress::readString(world(), todayKey()).empty()) return;
    if (TotalCurrency* purse = TotalCurrency::Static(world())) purse->AddCurrency(money);
    SavedProgress::writeString(world(), todayKey(), SavedKeys::DayAwarded);
}

void dailyBonus::gotToMainMenu() {
    if (mainMenu) mainMenu->setActive(true);
    if (dailerewardmenu) dailerewardmenu->setActive(false);
}

std::string dailyBonus::todayKey() const {
    const engine::Platform* platform = world().services().platform;
    // Without a platform service a default Device supplies the date, so a key can still be formed.
    const engine::LocalDate today =
        platform != nullptr ? platform->device.today() : engine::Device{}.today();
    return SavedKeys::dayKey(today.dayOfYear());
}
