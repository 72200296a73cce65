#pragma once
// The device's clock and screen as the game sees them: today's local date (which
// a test or the --date option can set, so that "tomorrow" can be tried) and the
// sleep timeout the game asks for.

#include <optional>
#include <string_view>

namespace engine {

struct LocalDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    // 1 on the first of January, up to 366 on the last day of a leap year.
    int dayOfYear() const;
    bool operator==(const LocalDate&) const = default;
};

// Reads "YYYY-MM-DD"; empty for text that is not a real calendar date.
std::optional<LocalDate> parseLocalDate(std::string_view text);

class Device {
public:
    // Seconds of no input before the screen may sleep: the device's own setting.
    static constexpr int kSystemSetting = -2;
    // The screen stays on while the game runs.
    static constexpr int kNeverSleep = -1;

    // The date set for this run, else the system's local date now.
    LocalDate today() const;
    void setToday(const LocalDate& date) { fixedDate = date; }
    void followSystemDate() { fixedDate.reset(); }

    int sleepTimeout() const { return sleepSeconds; }
    void setSleepTimeout(int seconds) { sleepSeconds = seconds; }

private:
    std::optional<LocalDate> fixedDate;
    int sleepSeconds = kSystemSetting;
};

}  // namespace engine
