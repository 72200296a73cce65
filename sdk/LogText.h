#pragma once
// Text from outside (the SDK's messages) made safe for one log line: control
// characters, backslashes and bytes that are not UTF-8 are escaped, and very long
// text is cut, so a message can never break, forge or flood the log.

#include <string>
#include <string_view>

// At most this many bytes of the text are shown; the rest is counted.
inline constexpr size_t kMaxLoggedBytes = 512;

std::string escapeForLog(std::string_view text);
