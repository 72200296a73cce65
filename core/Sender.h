#pragma once
// What an event carries: nothing, a name (a sound, a script), a whole number (coins,
// score, distance) or a fraction (the nitrous gauge). Listeners read it by the type
// they expect and ignore the call when the payload is missing or of another type.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

class Sender {
public:
    Sender() = default;
    Sender(std::string_view text) : payload(text) {}  // NOLINT: implicit, like the game's calls
    Sender(const char* text) : payload(std::string_view(text)) {}  // NOLINT
    Sender(int32_t number) : payload(number) {}                    // NOLINT
    Sender(float fraction) : payload(fraction) {}                  // NOLINT
    // Doubles and bools would silently pick one of the above; say which one instead.
    Sender(double) = delete;
    Sender(bool) = delete;

    bool isNull() const { return std::holds_alternative<std::monostate>(payload); }
    // The name carried, valid only while the raise runs (copy it to keep it).
    std::optional<std::string_view> text() const { return read<std::string_view>(); }
    std::optional<int32_t> integer() const { return read<int32_t>(); }
    std::optional<float> fraction() const { return read<float>(); }

    // Whether the payload is a name equal to `name`, case-sensitively.
    bool textEquals(std::string_view name) const {
        const auto carried = text();
        return carried && *carried == name;
    }
    // Whether the payload is a name that contains `part`, case-sensitively.
    bool textContains(std::string_view part) const {
        const auto carried = text();
        return carried && carried->find(part) != std::string_view::npos;
    }

private:
    template <class T>
    std::optional<T> read() const {
        if (const T* value = std::get_if<T>(&payload)) return *value;
        return std::nullopt;
    }

    std::variant<std::monostate, std::string_view, int32_t, float> payload;
};
