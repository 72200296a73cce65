// The command line: every value is checked before the game starts, and a bad one
// ends the program with status 2 and a message naming the option.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Calls the parser with the program's name at index 0, as main would. An empty result means the
// program may go on; a value is the status it should end with. The arguments are taken by value
// because argv needs writable characters that live until the parser returns.
std::optional<int> parse(std::vector<std::string> arguments, app::Options& options) {
    // This has to come before the pointers are collected: inserting later could move the strings
    // and leave argv dangling.
    arguments.insert(arguments.begin(), "sidestunt");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return app::parseOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(Options, EveryBadValueIsRefusedWithStatusTwo) {
    // "nan" and "inf" are readable as floating-point numbers, so being a number is not enough. In
    // the last row the first --frames is good and the second has no value after it.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds", "nan"},   {"--seconds", "inf"},
        {"--seconds", "-3"},    {"--seconds", "0"},
        {"--seconds", "soon"},  {"--frames", "-1"},
        {"--frames", "0"},      {"--frames", "1e3"},
        {"--data-dir", ""},     {"--assets", ""},
        {"--input-script", ""}, {"--screenshot", ""},
        {"--audio-out", ""},    {"--width", "0"},
        {"--height", "-720"},   {"--width", "99999999999"},
        {"--seed", "-1"},       {"--seed", "x"},
        {"--no-such-option"},   {"--frames", "10", "--frames"}};
    for (const auto& arguments : bad) {
        app::Options options;
        // Both streams are captured, so the message counts wherever it is printed. They are
        // released before the first ASSERT, which would otherwise leave the test with a capture
        // still open.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const std::optional<int> status = parse(arguments, options);
        const std::string said =
            testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        ASSERT_TRUE(status.has_value()) << arguments[0] << " was accepted";
        EXPECT_EQ(*status, 2) << arguments[0];
        EXPECT_FALSE(said.empty()) << arguments[0] << " was refused without a word";
    }
}

TEST(Options, GoodValuesAreKept) {
    app::Options options;
    ASSERT_FALSE(parse({"--seconds", "2.5", "--frames", "90", "--data-dir", "/tmp/x", "--width",
                        "640", "--seed", "7"},
                       options));
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.seed, 7u);

    app::Options help;
    testing::internal::CaptureStdout();
    // Help also ends the program, but with status 0, which differs from the empty result of an
    // accepted command line.
    EXPECT_EQ(parse({"--help"}, help), 0);
    testing::internal::GetCapturedStdout();
}

}  // namespace
