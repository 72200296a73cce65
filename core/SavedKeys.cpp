/*
 * Builds the saved-progress keys that depend on a level, car or day. The texts are the storage
 * format: change how one is built and values saved under the old text are no longer found.
 */
#include "core/SavedKeys.h"

#include <algorithm>
#include <cctype>

namespace SavedKeys {
namespace {
constexpr std::string_view kCarOwnershipPrefix = "Player_Pucharse_status_of_";
constexpr int kUnlockAllLevels = 25;  // numbers 0 to 24 of each world
constexpr std::string_view kWorlds[] = {"desert", "portarea"};

// Pads only 0 to 9: 3 gives "03", 12 stays "12" and 100 keeps three digits.
std::string twoDigits(int number) {
    std::string digits = number >= 0 && number < 10 ? std::string("0") : std::string();
    return digits.append(std::to_string(number));
}
}  // namespace

std::string levelKey(std::string_view sceneName) {
    std::string key(sceneName);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::string levelSceneName(std::string_view worldName, int number) {
    return std::string(worldName) + twoDigits(number);
}

std::string carOwnershipKey(int carIndex) {
    return std::string(kCarOwnershipPrefix) + std::to_string(carIndex);
}

std::string dayKey(int dayOfYear) { return std::to_string(dayOfYear); }

std::vector<std::string> unlockAllLevelKeys() {
    std::vector<std::string> keys;
    keys.reserve(kUnlockAllLevels * std::size(kWorlds));
    for (int number = 0; number < kUnlockAllLevels; ++number) {
        // The world names are already lower case, so these scene names equal what levelKey would
        // return for them.
        for (std::string_view world : kWorlds) keys.push_back(levelSceneName(world, number));
    }
    return keys;
}

}  // namespace SavedKeys
