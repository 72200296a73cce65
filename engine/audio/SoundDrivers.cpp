#include "engine/audio/SoundDrivers.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// No server behind it: renders into nothing, which the memory mixer never uses anyway.
constexpr std::string_view kNoOutput = "null";
constexpr std::string_view kDesktopOutputs = "pulse,alsa";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The outputs a list names outright. An empty entry (a trailing comma) and an
// exclusion ("-oss") both tell the library to try every other back-end, JACK
// among them, so neither survives.
std::vector<std::string_view> namedOutputs(std::string_view list) {
    std::vector<std::string_view> outputs;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view entry = trimmed(list.substr(0, comma));
        if (!entry.empty() && entry.front() != '-' && entry != "jack") outputs.push_back(entry);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return outputs;
}

}  // namespace

std::string soundDriversFor(bool memoryMixerOnly, std::optional<std::string_view> given) {
    if (memoryMixerOnly) return std::string(kNoOutput);
    const std::vector<std::string_view> outputs = namedOutputs(given.value_or(""));
    if (outputs.empty()) return std::string(kDesktopOutputs);
    std::string list;
    for (std::string_view output : outputs) {
        if (!list.empty()) list += ',';
        list += output;
    }
    return list;
}

void limitSoundDrivers(bool memoryMixerOnly) {
    const char* given = std::getenv("ALSOFT_DRIVERS");
    const std::string drivers = soundDriversFor(
        memoryMixerOnly, given ? std::optional<std::string_view>(given) : std::nullopt);
    ::setenv("ALSOFT_DRIVERS", drivers.c_str(), 1);
}

}  // namespace engine
