// Reading scene and template files: which texts are refused, and with what message.
// Most files pass a quick check that spares them the parser's depth check, and a
// template that passes it is parsed only when first used; the cases sit where the
// check could be wrong: around the nesting limit, brackets in strings, escapes, bytes
// beyond ASCII, numbers near the limits of a double.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/JsonCheck.h"
#include "engine/scene/TemplateLibrary.h"
#include "support/TemporaryFolder.h"

namespace {

std::string repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// `depth` arrays, one inside the other, around `inner`.
std::string nestedArrays(int depth, const std::string& inner = "1") {
    return repeated("[", depth) + inner + repeated("]", depth);
}

struct JsonText {
    const char* what;
    std::string text;
    const char* refusal;  // part of the message, or "" for a text that is read
};

class JsonFiles : public ::testing::TestWithParam<JsonText> {};

TEST_P(JsonFiles, AreReadOrRefusedAsTheirNestingAndSyntaxSay) {
    const testing_support::TemporaryFolder folder;
    std::ofstream(folder / "file.json") << GetParam().text;
    nlohmann::json parsed;
    engine::LoadError error;
    const bool read = engine::readJsonFile(folder / "file.json", parsed, error);
    const std::string refusal = GetParam().refusal;
    if (refusal.empty()) {
        EXPECT_TRUE(read) << error.message;
        EXPECT_EQ(parsed, nlohmann::json::parse(GetParam().text)) << "read as written";
    } else {
        EXPECT_FALSE(read);
        EXPECT_NE(error.message.find(refusal), std::string::npos) << error.message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonFiles,
    ::testing::Values(
        JsonText{"at the limit", nestedArrays(64), ""},
        JsonText{"past the limit", nestedArrays(65), "nested more than 64"},
        // The limit counts the levels of what is inside: an empty innermost array adds none.
        JsonText{"past the limit around nothing", nestedArrays(65, ""), ""},
        JsonText{"objects past the limit", repeated(R"({"a":)", 66) + "1" + repeated("}", 66),
                 "nested more than 64"},
        JsonText{"brackets in a string", R"({"a": ")" + repeated("[{", 100) + R"("})", ""},
        JsonText{"brackets after an escaped quote", R"({"a": "\")" + repeated("[", 100) + R"("})",
                 ""},
        JsonText{"deep after an escaped backslash", R"({"a": "\\", "b": )" + nestedArrays(70) + "}",
                 "nested more than 64"},
        JsonText{"broken before it goes deep", R"({"a": , "b": )" + nestedArrays(70) + "}",
                 "not valid JSON"},
        JsonText{"deep before it breaks", nestedArrays(70) + ",,", "nested more than 64"},
        JsonText{"a string left open", R"({"a": "[[[)", "not valid JSON"},
        JsonText{"a number beyond a double", R"({"a": 1e400})", "not valid JSON"}),
    [](const ::testing::TestParamInfo<JsonText>& entry) {
        std::string name = entry.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// The quick check may pass to the parser what it is unsure of, but must never pass
// as valid what the parser refuses; and the files we ship should mostly pass it.
struct CheckedText {
    std::string text;
    bool surelyValid;
};

class QuickJsonCheck : public ::testing::TestWithParam<CheckedText> {};

TEST_P(QuickJsonCheck, PassesOnlyWhatTheParserReads) {
    const std::string& text = GetParam().text;
    const bool passed = engine::surelyValidJson(text, 64);
    EXPECT_EQ(passed, GetParam().surelyValid) << text;
    if (passed) {
        EXPECT_TRUE(nlohmann::json::accept(text)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuickJsonCheck,
    ::testing::Values(
        CheckedText{R"({"a": [1, -2.5, 3e10, 0, -0, true, false, null, "x\n\"y\""], "b": {}})",
                    true},
        CheckedText{" \t\r\n[ ] \n", true}, CheckedText{nestedArrays(64), true},
        CheckedText{nestedArrays(65), false}, CheckedText{R"({"a": "[[[{{{"})", true},
        CheckedText{"", false}, CheckedText{"   ", false}, CheckedText{"{} {}", false},
        CheckedText{"{},", false}, CheckedText{R"({"a": 1,})", false}, CheckedText{"[1,]", false},
        CheckedText{R"({"a" 1})", false}, CheckedText{R"({a: 1})", false},
        CheckedText{"{\"a\": 1", false}, CheckedText{R"(["a)", false}, CheckedText{"[01]", false},
        CheckedText{"[1.]", false}, CheckedText{"[.5]", false}, CheckedText{"[-]", false},
        CheckedText{"[1e]", false}, CheckedText{"[+1]", false}, CheckedText{"[1e400]", false},
        CheckedText{"[" + std::string(310, '9') + "]", false}, CheckedText{"[1e-400]", false},
        CheckedText{"[tru]", false}, CheckedText{"[nulll]", false}, CheckedText{R"(["\x"])", false},
        CheckedText{"[\"tab\there\"]", false}, CheckedText{R"(["\u00e9"])", false},
        CheckedText{"[\"caf\xc3\xa9\"]", false}, CheckedText{"[\"\xff\"]", false},
        CheckedText{"\xef\xbb\xbf{}", false}, CheckedText{std::string("[1,\0 2]", 7), false}));

TEST(TemplateFiles, AreCheckedWhenReadAndBuiltAsTheParserReadsThem) {
    const testing_support::TemporaryFolder folder;
    const std::string plain = R"({"name": "Plain", "children": [{"name": "Part"}], "scale": 2})";
    const std::string accented = "{\"name\": \"Caf\xc3\xa9\"}";
    std::ofstream(folder / "Plain.json") << plain;
    std::ofstream(folder / "Accented.json") << accented;
    std::ofstream(folder / "Broken.json") << R"({"name": "Broken",, })";
    std::ofstream(folder / "List.json") << "[1, 2]";
    std::ofstream(folder / "Deep.json") << R"({"a": )" + nestedArrays(70) + "}";
    engine::TemplateLibrary library(folder.path());

    for (const auto& [name, text] : {std::pair{"Plain", plain}, std::pair{"Accented", accented}}) {
        engine::LoadError error;
        const engine::TemplateRef asset = library.get(name, &error);
        ASSERT_TRUE(asset) << name << ": " << error.message;
        ASSERT_NE(engine::templateTree(*asset), nullptr) << name;
        EXPECT_EQ(*engine::templateTree(*asset), nlohmann::json::parse(text)) << name;
        EXPECT_EQ(library.get(name), asset) << "read once and kept";
    }
    // A broken file is refused when the level that names it loads, not when it spawns.
    for (const auto& [name, refusal] :
         {std::pair{"Broken", "not valid JSON"},
          std::pair{"List", "a template file holds one object"},
          std::pair{"Deep", "nested more than 64"}, std::pair{"Missing", "cannot open the file"}}) {
        engine::LoadError error;
        EXPECT_EQ(library.get(name, &error), nullptr) << name;
        EXPECT_NE(error.message.find(refusal), std::string::npos) << name << ": " << error.message;
        EXPECT_NE(error.file.find(name), std::string::npos) << error.file;
    }
}

TEST(JsonFiles, AMissingFileIsRefused) {
    const testing_support::TemporaryFolder folder;
    nlohmann::json parsed;
    engine::LoadError error;
    EXPECT_FALSE(engine::readJsonFile(folder / "none.json", parsed, error));
    EXPECT_EQ(error.message, "cannot open the file");
}

}  // namespace
