#pragma once
// Every key of the saved progress, in one place: the fixed keys as constants, the
// built ones (level, car ownership, day) as functions. Keys are case-sensitive;
// a missing key reads as the default noted beside it. No other file spells a key.

#include <string>
#include <string_view>
#include <vector>

namespace SavedKeys {

// int, default 0: the coin purse the player spends from.
inline constexpr std::string_view TotalCurrency = "TotalCurrency";
// int, default 0: coins collected in the run that just ended.
inline constexpr std::string_view CollectedCoins = "CollectedCoins";
// int, default 0: score of the run that just ended.
inline constexpr std::string_view InGameScore = "InGameScore";
// float, written only: distance driven in the run that just ended, metres.
inline constexpr std::string_view DistanceTravelled = "DistanceTravelled";
// int, default 0: highest run score so far.
inline constexpr std::string_view BestScore = "BestScore";
// int, default 0: coins the car counted in the run that just succeeded.
inline constexpr std::string_view TotalCoint = "TotalCoint";
// string, default LevelToLoadDefault: scene name of the level chosen in the level menu.
inline constexpr std::string_view LevelToLoad = "LevelToLoad";
inline constexpr std::string_view LevelToLoadDefault = "GamePlay";
// int, default 0: index of the selected car in the car list.
inline constexpr std::string_view PlayerIndex = "PlayerIndex";
// int, default 0: times the level-start tutorial hint was counted (stops at 6).
inline constexpr std::string_view Infocount = "Infocount";
// int, default 0: running number in screenshot file names.
inline constexpr std::string_view ScreenshotNumber = "number";
// int, default 0: daily-bonus collections so far.
inline constexpr std::string_view AlreadyGivenDayCount = "AlreadyGivenDayCount";
// The value a day key holds once that day's bonus has been paid (default "").
inline constexpr std::string_view DayAwarded = "Awarded";
// int, default 100: music volume in percent, in steps of 10.
inline constexpr std::string_view MusicVolume = "MusicVolume";
// int, default 100: volume of everything the game sounds, in percent, in steps of 10.
inline constexpr std::string_view SoundVolume = "SoundVolume";
// int, no default: 1 full screen, 0 a window; missing until the player chose.
inline constexpr std::string_view FullScreen = "FullScreen";
// int, no default: the window's drawable size in pixels and its top-left corner on
// the desktop, as the player left it; missing until a window was closed.
inline constexpr std::string_view WindowWidth = "WindowWidth";
inline constexpr std::string_view WindowHeight = "WindowHeight";
inline constexpr std::string_view WindowX = "WindowX";
inline constexpr std::string_view WindowY = "WindowY";
// string, default "keyboard": the controls the HUD shows: "keyboard", "gamepad" or
// "screen" (the on-screen pedals and tilt buttons).
inline constexpr std::string_view Controls = "Controls";
// int, default 1: 1 a ghost drives the level's best run beside the player, 0 none.
inline constexpr std::string_view GhostCar = "GhostCar";
// Key a button that stores a setting writes when the scene names none.
inline constexpr std::string_view DefaultButtonKey = "PlayerIndex";

// int, default 0: 0 never finished, 1 to 3 stars of the latest finish. The scene or
// button name in lower case ("Desert03" -> "desert03").
std::string levelKey(std::string_view sceneName);
// Scene name of level `number` (1-based) of a world, as its button shows it: the
// number with at least two digits ("desert", 3 -> "desert03").
std::string levelSceneName(std::string_view worldName, int number);
// int, default 0: 1 when car `carIndex` is owned ("Player_Pucharse_status_of_3").
std::string carOwnershipKey(int carIndex);
// string, default "": DayAwarded once the bonus of that day of the year (1 to 366)
// was paid ("123").
std::string dayKey(int dayOfYear);
// The level keys the unlock-all cheat writes: desert00 to desert24 and portarea00
// to portarea24, in pairs by number.
std::vector<std::string> unlockAllLevelKeys();
// int, default 0: upgrade steps bought for an item; the key is the item's object name.
inline std::string upgradeKey(std::string_view itemObjectName) {
    return std::string(itemObjectName);
}

// The store's upgrade items, by their object names (so their upgrade keys): steps
// bought for the car's engine, its top speed, its tyres' grip and its nitrous tank.
inline constexpr std::string_view EngineUpgrade = "EngineUpgrade";
inline constexpr std::string_view TopSpeedUpgrade = "TopSpeedUpgrade";
inline constexpr std::string_view GripUpgrade = "GripUpgrade";
inline constexpr std::string_view NitrousUpgrade = "NitrousUpgrade";

}  // namespace SavedKeys
