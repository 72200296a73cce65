/*
 * Reads two clocks at the end of the first frame, because the span from main() needs a steady
 * clock while a launch time handed in from outside compares only with the system clock. The first
 * firstFrameDone() fixes both readings; until then report() leaves the summary untouched.
 */
#include "app/StartupClock.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace app {

namespace {

constexpr const char* kVariable = "SIDESTUNT_STARTUP_CLOCK";

// Launch times before 2001 are taken for a flag such as 1, not for a time.
constexpr std::int64_t kEarliestLaunchNs = 1'000'000'000'000'000'000;

double milliseconds(std::chrono::nanoseconds span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> StartupClock::launchTime(
    std::string_view text) {
    std::int64_t nanoseconds = 0;
    const auto [end, failure] =
        std::from_chars(text.data(), text.data() + text.size(), nanoseconds);
    // The whole text must be one number: empty text, "12ab" and a value too large for 64 bits all
    // give no launch time.
    if (failure != std::errc() || end != text.data() + text.size() ||
        nanoseconds < kEarliestLaunchNs)
        return std::nullopt;
    // The system clock's tick may be coarser than a nanosecond, hence the cast.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(nanoseconds)));
}

void StartupClock::firstFrameDone() {
    if (firstFrame) return;
    firstFrame = Clock::now();
    firstFrameWall = std::chrono::system_clock::now();
}

void StartupClock::report(nlohmann::json& summary) const {
    const char* asked = std::getenv(kVariable);
    if (asked == nullptr || !firstFrame) return;
    const double fromMain = milliseconds(*firstFrame - mainBegan);
    const auto launched = launchTime(asked);
    summary["startup_ms"] = launched ? milliseconds(firstFrameWall - *launched) : fromMain;
    summary["startup_main_ms"] = fromMain;
}

}  // namespace app
