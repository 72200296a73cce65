#pragma once
// How a finished run is rated: one to three stars by the share of the level's
// coins the car picked up.

#include <cstdint>

// Share of `total` coins that `taken` is, in whole percent (halves to even);
// 100 for a level without coins.
int32_t coinPercent(int32_t taken, int32_t total);

// Stars for a percentage: up to 49 one star, 50 to 89 two, 90 and more three.
int32_t starsForPercent(int32_t percent);

// Stars of a run that took `taken` of `total` coins; a level without coins to take
// gives three stars.
int32_t starsForRun(int32_t taken, int32_t total);
