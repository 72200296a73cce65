// The program as a player or a build script runs it: headless runs, the summary
// line, refused scenes and file validation.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct Result {
    int status = -1;
    std::string out;  // stdout only
};

Result runGame(const std::string& arguments) {
    const std::string command = std::string(SIDESTUNT_GAME) + " " + arguments + " 2>/dev/null";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::filesystem::path scratchFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() /
                  (std::string("sidestunt-app-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(Program, AHeadlessRunPrintsOneSummaryLine) {
    const auto data = scratchFolder("data");
    const Result run = runGame("--headless --frames 30 --data-dir " + data.string());
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    const auto summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["frames"], 30);
    EXPECT_NEAR(summary["time"].get<double>(), 1.0, 1e-4) << "30 frames of 1/30 s";
    EXPECT_TRUE(summary["scene"].is_string());
    EXPECT_TRUE(std::filesystem::exists(data / "settings.db")) << "progress lives in --data-dir";
    std::filesystem::remove_all(data);
}

TEST(Program, AnUnknownSceneListsTheKnownOnesAndFails) {
    const auto data = scratchFolder("unknown");
    const std::string command = std::string(SIDESTUNT_GAME) +
                                " --headless --scene nowhere --data-dir " + data.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) text.append(buffer.data(), n);
    const int status = pclose(pipe);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(text.find("Known scenes"), std::string::npos) << text;
    std::filesystem::remove_all(data);
}

TEST(Program, ValidationPrintsEveryErrorAndFailsOnAny) {
    const auto folder = scratchFolder("validate");
    std::ofstream(folder / "broken.json") << R"({"objects": [
        {"name": "Level", "children": [{"name": "Ramp", "components": [{"type": "NoSuchPart"}]}]},
        {"template": "NoSuchTemplate"}]})";
    const Result bad = runGame("--validate " + (folder / "broken.json").string());
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.out.find("broken.json: Level/Ramp: NoSuchPart"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("NoSuchTemplate"), std::string::npos) << bad.out;

    const Result good =
        runGame("--validate " + std::string(SIDESTUNT_SOURCE_DIR) + "/assets/scenes/splash.json");
    EXPECT_EQ(good.status, 0) << good.out;
    std::filesystem::remove_all(folder);
}

}  // namespace
