/*
 * Turns a coin count into a rounded percentage and that into stars.
 */
#include "ui/StarRating.h"

#include <cmath>

namespace {
constexpr int32_t kTwoStarPercent = 50;
constexpr int32_t kThreeStarPercent = 90;
}  // namespace

int32_t coinPercent(int32_t taken, int32_t total) {
    if (total <= 0) return 100;
    const double percent = static_cast<double>(taken) / static_cast<double>(total) * 100.0;
    // Rounding comes before the star limits: 43 of 48 coins is 89.58, which becomes 90 and earns
    // three stars.
    return static_cast<int32_t>(std::lrint(percent));
}

int32_t starsForPercent(int32_t percent) {
    if (percent >= kThreeStarPercent) return 3;
    if (percent >= kTwoStarPercent) return 2;
    return 1;
}

int32_t starsForRun(int32_t taken, int32_t total) {
    return starsForPercent(coinPercent(taken, total));
}
