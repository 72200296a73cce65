#pragma once
// The page the main-menu scene opens on.

#include <cstdint>

enum class MainMenuMode : int32_t { NormalMode = 0, LevelMode = 1, CarSelectionMode = 2 };
