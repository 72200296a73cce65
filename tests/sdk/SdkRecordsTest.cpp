// Reading the SDK's records and numbers, and escaping text for the log.

#include <gtest/gtest.h>

#include "sdk/LogText.h"
#include "sdk/SdkRecords.h"

namespace {

TEST(SdkRecords, AdRecordsNeedEveryMemberAsText) {
    std::string problem;
    // The members come in another order than the checks below, and the unknown "extra" must not
    // make the record fail.
    const auto full = readCallBackJson(R"({"msg":"m","param":"17","type":"t","extra":1})", problem);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->type, "t");
    EXPECT_EQ(full->param, "17");
    EXPECT_EQ(full->msg, "m");

    EXPECT_FALSE(readCallBackJson(R"({"type":"t","param":"17"})", problem));
    EXPECT_EQ(problem, "member \"msg\" missing or not text");
    // A null member is present but not text, so it fails just as a missing one does.
    EXPECT_FALSE(readCallBackJson(R"({"type":null,"param":"17","msg":"m"})", problem));
    EXPECT_FALSE(readCallBackJson("", problem));
    // Empty input fails as a whole, before any member is looked at. The exact match also shows
    // that a new problem replaces the old text instead of being added to it.
    EXPECT_EQ(problem, "not a JSON object");
}

TEST(SdkRecords, PaymentAndLoginRecordsReadTheirTwoMembers) {
    std::string problem;
    const auto payment = readPayCallBackInfo(R"({"param":"7","msg":"支付成功"})", problem);
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->param, "7");
    EXPECT_EQ(payment->msg, "支付成功");
    // An empty "msg" still counts as text, so the record is accepted.
    const auto login = readLoginOrRealNameCallBackInfo(R"({"code":"401","msg":""})", problem);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->code, "401");
    EXPECT_FALSE(readPayCallBackInfo(R"({"param":"7"})", problem));
}

TEST(SdkRecords, PlacementNumbersAreStrictDecimalInts) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Leading zeros stay decimal: "0101" is 101, not octal 65. The int limits are accepted, and
    // one past the upper limit gives no value instead of wrapping. The whole text must be the
    // number, so a space, a plus sign or a tail such as ".5" fails. The lowest int is written as
    // -2147483647 - 1 because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"17", 17},
        {"0", 0},
        {"-3", -3},
        {"0101", 101},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"", {}},
        {"-", {}},
        {"abc", {}},
        {" 17", {}},
        {"17 ", {}},
        {"+17", {}},
        {"1.5", {}},
        {"1e3", {}},
        {"0x11", {}},
        {"--1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readDecimalInt(c.text), c.value);
    }
}

TEST(LogText, OutsideTextIsEscapedAndCut) {
    struct Case {
        std::string text;
        std::string logged;
    };
    // Valid UTF-8 passes unchanged, while each byte of a broken sequence is written as \xNN.
    // Backslashes are doubled, so a backslash typed before an "n" differs from an escaped newline.
    // The text with a zero byte needs its length of 8, or the string would end at "nul".
    const Case cases[] = {
        {"plain {} text", "plain {} text"},
        {"暂无广告资源", "暂无广告资源"},
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {"back\\slash", "back\\\\slash"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {"\xff\xfe", "\\xFF\\xFE"},
        {"\xe6\x9a", "\\xE6\\x9A"},           // a cut-off three-byte sequence
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
        {"\xc0\xaf", "\\xC0\\xAF"},           // an overlong slash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(escapeForLog(c.text), c.logged);
    }
    const std::string longText(2000, 'x');
    // The size in the tail is that of the whole text, not of the part kept.
    EXPECT_EQ(escapeForLog(longText), std::string(kMaxLoggedBytes, 'x') + "... (2000 bytes)");
}

}  // namespace
