/*
 * Reads the SDK's JSON messages into plain records and its number texts into ints. The three
 * record readers share readTextMembers, which checks size, syntax and member types and either
 * returns every requested text or nothing, with the reason in `problem`. Numbers stay text in the
 * records; readDecimalInt converts them separately.
 */
#include "sdk/SdkRecords.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

namespace {

// Reads the named text members of a JSON object, in order; other members are ignored.
template <size_t N>
std::optional<std::array<std::string, N>> readTextMembers(std::string_view text,
                                                          const std::array<const char*, N>& names,
                                                          std::string& problem) {
    // Checked before parsing, so an oversized message costs no parsing work.
    if (text.size() > kMaxMessageBytes) {
        problem = "message too long (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next line
    // tests.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    std::array<std::string, N> values;
    for (size_t i = 0; i < N; ++i) {
        const auto member = parsed.find(names[i]);
        // The type is strict: "param":"101" is accepted, "param":101 is not. The first member that
        // fails is the one named in `problem`.
        if (member == parsed.end() || !member->is_string()) {
            problem = std::string("member \"") + names[i] + "\" missing or not text";
            return std::nullopt;
        }
        values[i] = member->template get<std::string>();
    }
    return values;
}

}  // namespace

std::optional<CallBackJson> readCallBackJson(std::string_view text, std::string& problem) {
    // The order of the names fixes the indexes used below, so it must match the field order of the
    // record.
    const auto values = readTextMembers<3>(text, {"type", "param", "msg"}, problem);
    if (!values) return std::nullopt;
    return CallBackJson{(*values)[0], (*values)[1], (*values)[2]};
}

std::optional<payCallBackInfo> readPayCallBackInfo(std::string_view text, std::string& problem) {
    const auto values = readTextMembers<2>(text, {"param", "msg"}, problem);
    if (!values) return std::nullopt;
    return payCallBackInfo{(*values)[0], (*values)[1]};
}

std::optional<loginOrRealNameCallBackInfo> readLoginOrRealNameCallBackInfo(std::string_view text,
                                                                           std::string& problem) {
    const auto values = readTextMembers<2>(text, {"code", "msg"}, problem);
    if (!values) return std::nullopt;
    return loginOrRealNameCallBackInfo{(*values)[0], (*values)[1]};
}

std::optional<int> readDecimalInt(std::string_view text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // An empty text is ruled out before its first character is read.
    const char* digits = (first != last && *first == '-') ? first + 1 : first;
    // Rejects both an empty text and a lone minus sign.
    if (digits == last) return std::nullopt;
    for (const char* c = digits; c != last; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A number outside the range of int, such as 2147483648, fails here instead of wrapping.
    // Leading zeros are accepted, so "007" gives 7.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}
