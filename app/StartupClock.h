#pragma once
// How long the player waits for the first frame. SIDESTUNT_STARTUP_CLOCK set in the
// environment adds the figures to a headless run's summary line (left out otherwise,
// so summary lines of runs still compare word for word):
//   startup_ms       from the launch to the end of the first frame, when the variable
//                    holds the launch time, nanoseconds since the epoch (CLOCK_REALTIME,
//                    read just before exec: scripts/startup_time.sh); from main()
//                    when it holds anything else (such as 1)
//   startup_main_ms  from main() to the end of the first frame, the part after the
//                    dynamic loader and the static constructors

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace app {

class StartupClock {
public:
    using Clock = std::chrono::steady_clock;

    // `launched`: when main() began.
    explicit StartupClock(Clock::time_point launched) : mainBegan(launched) {}

    // Marks the end of the first frame (later calls change nothing).
    void firstFrameDone();
    // Adds the figures to `summary` when the environment asks for them.
    void report(nlohmann::json& summary) const;

    // The launch time the variable's text gives, or nothing when it gives none.
    static std::optional<std::chrono::system_clock::time_point> launchTime(std::string_view text);

private:
    Clock::time_point mainBegan;
    std::optional<Clock::time_point> firstFrame;
    std::chrono::system_clock::time_point firstFrameWall;
};

}  // namespace app
