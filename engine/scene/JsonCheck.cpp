/*
 * Walks the text once by recursive descent, building no values and giving up at the first thing it
 * can't vouch for. A Checker is made for each text; value picks a method by the first character,
 * and object and array call value again for their contents. They share a cursor that only moves
 * forward and a nesting count, neither of which is restored after a failure.
 */
#include "engine/scene/JsonCheck.h"

namespace engine {

namespace {

// Numbers whose decimal exponent goes past this may not fit a double (the parser
// refuses 1e400) or may lose it entirely: left to the parser.
constexpr int kPlainestMagnitude = 300;

class Checker {
public:
    Checker(std::string_view text, int deepestNesting)
        : at(text.data()), end(text.data() + text.size()), deepest(deepestNesting) {}

    bool wholeText() {
        skipSpace();
        if (!value()) return false;
        skipSpace();
        // Leftover text is refused: "{} 1" stops with the cursor on the 1.
        return at == end;
    }

private:
    bool value() {
        if (at == end) return false;
        switch (*at) {
            case '{':
                return object();
            case '[':
                return array();
            case '"':
                return string();
            case 't':
                return word("true");
            case 'f':
                return word("false");
            case 'n':
                return word("null");
            default:
                return number();
        }
    }

    bool object() {
        // Counted before descending, which also bounds the recursion. With a limit of 1, [1]
        // passes and [[1]] fails at the second bracket.
        if (++depth > deepest) return false;
        ++at;
        skipSpace();
        if (at != end && *at == '}') return leave();
        while (true) {
            if (at == end || *at != '"' || !string()) return false;
            skipSpace();
            if (at == end || *at != ':') return false;
            ++at;
            skipSpace();
            if (!value()) return false;
            skipSpace();
            if (at == end) return false;
            if (*at == '}') return leave();
            if (*at != ',') return false;
            ++at;
            skipSpace();
        }
    }

    bool array() {
        if (++depth > deepest) return false;
        ++at;
        skipSpace();
        if (at != end && *at == ']') return leave();
        while (true) {
            if (!value()) return false;
            skipSpace();
            if (at == end) return false;
            if (*at == ']') return leave();
            if (*at != ',') return false;
            // A value must follow the comma: in [1,] value meets the closing bracket, falls
            // through to number and finds no digit.
            ++at;
            skipSpace();
        }
    }

    bool leave() {
        ++at;
        // Siblings don't add up: [[],[]] needs a limit of 2, not 3.
        --depth;
        return true;
    }

    // Printable ASCII and the escapes of one character only.
    bool string() {
        for (++at; at != end; ++at) {
            const auto c = static_cast<unsigned char>(*at);
            if (c == '"') {
                ++at;
                return true;
            }
            if (c < 0x20 || c > 0x7e) return false;
            if (c == '\\') {
                // Steps onto the escaped character, so the quote in \" doesn't end the string.
                if (++at == end) return false;
                const std::string_view escapes = "\"\\/bfnrt";
                if (escapes.find(*at) == std::string_view::npos) return false;
            }
        }
        return false;
    }

    bool word(std::string_view expected) {
        // substr stops at the end of the text, so a cut-off "tru" compares unequal instead of
        // being read past its end.
        if (std::string_view(at, static_cast<size_t>(end - at)).substr(0, expected.size()) !=
            expected)
            return false;
        at += expected.size();
        return true;
    }

    bool number() {
        if (at != end && *at == '-') ++at;
        const int wholeDigits = digits();
        // Looks back at the first digit: 0 and 0.5 pass, 012 doesn't.
        if (wholeDigits == 0 || (wholeDigits > 1 && at[-wholeDigits] == '0')) return false;
        if (at != end && *at == '.') {
            ++at;
            if (digits() == 0) return false;
        }
        int exponent = 0;
        if (at != end && (*at == 'e' || *at == 'E')) {
            ++at;
            if (at != end && (*at == '+' || *at == '-')) ++at;
            const char* first = at;
            // Three digits at most, which keeps the sum below from overflowing.
            if (digits() == 0 || at - first > 3) return false;
            for (const char* d = first; d != at; ++d) exponent = exponent * 10 + (*d - '0');
        }
        // The exponent's sign was skipped, so 1e299 and 1e-299 both give 1 + 299 = 300 and pass,
        // while 1e300 gives 301 and is left to the parser.
        return wholeDigits + exponent <= kPlainestMagnitude;
    }

    int digits() {
        int count = 0;
        while (at != end && *at >= '0' && *at <= '9') {
            ++at;
            ++count;
        }
        return count;
    }

    void skipSpace() {
        while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) ++at;
    }

    const char* at;
    const char* end;
    int deepest;
    int depth = 0;
};

}  // namespace

bool surelyValidJson(std::string_view text, int deepestNesting) {
    return Checker(text, deepestNesting).wholeText();
}

bool opensAnObject(std::string_view text) {
    const size_t first = text.find_first_not_of(" \n\r\t");
    return first != std::string_view::npos && text[first] == '{';
}

}  // namespace engine
