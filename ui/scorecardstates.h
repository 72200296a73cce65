#pragma once
// Steps of the level-complete scorecard; None waits for a delayed step.

#include <cstdint>

enum class scorecardstates : int32_t {
    show_stars = 0,
    show_currency = 1,
    show_buttons = 2,
    None = 3
};
