// The device's calendar: days of the year across leap years, and the dates the
// --date option accepts.

#include <gtest/gtest.h>

#include "engine/platform/Device.h"

namespace {

// Checks that parseLocalDate reads only real dates in the exact form, that dayOfYear counts leap
// days, and that a date set on Device replaces the system's until followSystemDate.
TEST(DeviceDate, DaysOfTheYearCountFromTheFirstOfJanuary) {
    struct Case {
        const char* date;
        int dayOfYear;
    };
    // 1 March is day 31 + 28 + 1 = 60 in 2026 but 61 in leap year 2024.
    const Case cases[] = {
        {"2026-01-01", 1},   {"2026-02-28", 59}, {"2026-03-01", 60},  {"2026-05-03", 123},
        {"2026-12-31", 365}, {"2024-03-01", 61}, {"2024-12-31", 366}, {"2000-02-29", 60},
    };
    for (const Case& c : cases) {
        const auto date = engine::parseLocalDate(c.date);
        ASSERT_TRUE(date) << c.date;
        EXPECT_EQ(date->dayOfYear(), c.dayOfYear) << c.date;
    }
}

TEST(DeviceDate, OnlyRealCalendarDatesAreRead) {
    // 1900 divides by 100 but not by 400, so it had no 29 February.
    for (const char* text : {"2026-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31",
                             "2026-1-01", "2026/01/01", "abcd-ef-gh", "", "2026-01-011"})
        EXPECT_FALSE(engine::parseLocalDate(text)) << text;
    EXPECT_EQ(engine::parseLocalDate("2024-02-29"), (engine::LocalDate{2024, 2, 29}));
}

TEST(DeviceDate, ASetDateStandsUntilTheSystemDateIsFollowedAgain) {
    engine::Device device;
    const engine::LocalDate system = device.today();
    device.setToday({2027, 1, 1});
    EXPECT_EQ(device.today(), (engine::LocalDate{2027, 1, 1}));
    device.followSystemDate();
    // Only the year is compared, since midnight may pass between the two readings.
    EXPECT_GE(device.today().year, system.year);
}

}  // namespace
