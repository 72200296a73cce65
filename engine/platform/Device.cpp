/*
 * Handles the game's calendar dates: reads them from strict ten-character text, counts the day of
 * the year, and gives today's date from a fixed value or the system clock.
 */
#include "engine/platform/Device.h"

#include <charconv>
#include <ctime>

namespace engine {

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    // The month must be 1..12 here, since it indexes the table directly.
    return kDays[month - 1];
}

// Reads exactly `digits` decimal digits at `at`.
std::optional<int> readNumber(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    const char* first = text.data() + at;
    const char* last = first + digits;
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character that does not fit, so "3x" ends before `last` and is
    // refused.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

int LocalDate::dayOfYear() const {
    // Starts from the day and adds the full months before it: 1 March 2024 gives 1 + 31 + 29 = 61.
    int days = day;
    for (int earlier = 1; earlier < month; ++earlier) days += daysInMonth(year, earlier);
    return days;
}

std::optional<LocalDate> parseLocalDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::optional<int> year = readNumber(text, 0, 4);
    const std::optional<int> month = readNumber(text, 5, 2);
    const std::optional<int> day = readNumber(text, 8, 2);
    if (!year || !month || !day) return std::nullopt;
    // The month range is tested first, because daysInMonth() may only be called with a valid
    // month.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    return LocalDate{*year, *month, *day};
}

LocalDate Device::today() const {
    if (fixedDate) return *fixedDate;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine
