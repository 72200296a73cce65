/*
 * Turns outside text into printable text for one log line. escapeForLog walks the input once:
 * ASCII is copied or escaped byte by byte, and higher bytes go to multiByteLength, which decides
 * whether a whole UTF-8 character can be copied or one byte must be written as hex.
 */
#include "sdk/LogText.h"

#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence of two or more bytes starting at `at`, or 0.
size_t multiByteLength(std::string_view text, size_t at) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // comparisons below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // Must come before the loop, which would otherwise read past the end of a sequence cut short.
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    const unsigned char second = byte(at + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;
    // For example, ED A0 80 would decode to the surrogate U+D800.
    if (lead == 0xED && second > 0x9F) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second > 0x8F) return 0;
    return length;
}

void appendHex(std::string& out, unsigned char byte) {
    // Four characters, such as \x1B, and the terminator.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
}

}  // namespace

std::string escapeForLog(std::string_view text) {
    std::string out;
    const size_t shown = text.size() < kMaxLoggedBytes ? text.size() : kMaxLoggedBytes;
    out.reserve(shown + 16);
    size_t at = 0;
    while (at < shown) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            // Gets the whole text, not the cut part, so a character starting at byte 511 is still
            // copied complete.
            const size_t length = multiByteLength(text, at);
            if (length == 0) {
                // Only the bad byte is consumed, and reading resumes at the next one: C3 41
                // becomes \xC3A.
                appendHex(out, byte);
                ++at;
            } else {
                out.append(text.substr(at, length));
                at += length;
            }
            continue;
        }
        switch (byte) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                // Doubled so that a backslash and an n in the input cannot be mistaken for an
                // escaped newline.
                out += "\\\\";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    appendHex(out, byte);
                } else {
                    out += static_cast<char>(byte);
                }
        }
        ++at;
    }
    // Tests `at`, not `shown`, because the last character may run past the limit: a 513-byte text
    // ending in a two-byte character is shown whole and gets no note.
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}
