#pragma once
// The records the SDK's messages carry, and the strict readers that turn message
// text into them. Every message is outside input: a reader gives nothing (and
// says why) for text that is not a JSON object with every member as text.

#include <optional>
#include <string>
#include <string_view>

// An ad answer; `param` is the placement number as decimal text.
struct CallBackJson {
    std::string type;
    std::string param;
    std::string msg;
};

// Same shape as CallBackJson; no answer uses it.
struct callBackInfo {
    std::string type;
    std::string param;
    std::string msg;
};

// A payment answer.
struct payCallBackInfo {
    std::string param;
    std::string msg;
};

// The shape of a login or real-name verification result.
struct loginOrRealNameCallBackInfo {
    std::string code;
    std::string msg;
};

// The SDK's result codes.
struct callBcakState {
    static constexpr int CODE_INIT_SDK_ACTIVITY_SUCCESS = 101;
    static constexpr int CODE_INIT_SDK_ACTIVITY_FAILED = 110;
    static constexpr int CODE_LOGIN_SUCCESS = 301;
    static constexpr int CODE_LOGIN_FAILED = 310;
    static constexpr int CODE_LOGIN_CANCEL = 320;
    static constexpr int CODE_VERIFIED_SUCCESS_18_TO_MAX = 401;
    static constexpr int CODE_VERIFIED_SUCCESS_16_TO_18 = 402;
    static constexpr int CODE_VERIFIED_SUCCESS_0_TO_16 = 403;
    static constexpr int CODE_VERIFIED_FAILED_RESUME_GAME = 410;
    static constexpr int CODE_VERIFIED_FAILED_STOP_GAME = 411;
};

// Longest message text read at all, in bytes; the SDK's records are a few dozen.
inline constexpr size_t kMaxMessageBytes = 64 * 1024;

// Readers: the record, or nothing with `problem` saying why.
std::optional<CallBackJson> readCallBackJson(std::string_view text, std::string& problem);
std::optional<payCallBackInfo> readPayCallBackInfo(std::string_view text, std::string& problem);
std::optional<loginOrRealNameCallBackInfo> readLoginOrRealNameCallBackInfo(std::string_view text,
                                                                           std::string& problem);

// Decimal integer text ("17", "-3") that fits an int; nothing for anything else
// (spaces, signs other than a leading '-', other characters, overflow).
std::optional<int> readDecimalInt(std::string_view text);
