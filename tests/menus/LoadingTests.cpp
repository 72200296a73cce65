// The loading screen: which scene it loads, the bar and percentage while it loads,
// and the way back to the level page when there is no such scene.

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "core/ZorEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/LevelMenuWorld.h"

namespace menu_testing {
namespace {

using nlohmann::json;

json loadingScene(const std::string& type, const std::string& value) {
    const json loading = {{"type", "Loading"},
                          {"currentType", type},
                          {"value", value},
                          {"progressBarFillImage", "LoadingScreen/Bar/Fill"},
                          {"loadinTextCount", "LoadingScreen/Percent"},
                          {"errorText", "LoadingScreen/Error"}};
    const json bar = node("Bar", json::array(),
                          {node("Fill", {{{"type", "Image"}, {"fillMethod", "horizontal"}}})});
    return {{"objects",
             {node("LoadingScreen", {loading},
                   {bar, node("Percent", {{{"type", "Text"}}}),
                    node("Error", {{{"type", "Text"}}}, json::array(), false)})}}};
}

class LoadingScreen : public LevelMenuWorld {
protected:
    // Shows a loading screen in a scene of that name, which is put in the build
    // list's place of a scene of the same name.
    void show(const std::string& sceneName, const std::string& type, const std::string& value) {
        writeScene(sceneName, loadingScene(type, value));
        ASSERT_TRUE(scenes->loadNow(sceneName));
    }
    float fill() { return object("LoadingScreen/Bar/Fill").component<engine::Image>()->fillAmount; }
    std::string text(const std::string& path) {
        return object(path).component<engine::Text>()->text;
    }
};

TEST_F(LoadingScreen, TheBarIsFullWhenOnlyTheSwitchIsLeftAndTheLabelShowsItsShare) {
    show("loading", "LoadFromStringValue", "desert02");
    EXPECT_EQ(fill(), 0.0f);
    struct Seen {
        float fill;
        std::string label;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 10 && scene() == "loading"; ++i) {
        frames(1);
        if (scene() == "loading") seen.push_back({fill(), text("LoadingScreen/Percent")});
    }
    ASSERT_EQ(scene(), "desert02");
    // The scene manager reports 0.45 after reading the file and 0.9 once checked.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0].fill, 0.5f);
    EXPECT_EQ(seen[0].label, "50%");
    EXPECT_FLOAT_EQ(seen[1].fill, 1.0f);
    EXPECT_EQ(seen[1].label, "100%");
}

TEST_F(LoadingScreen, LoadsTheSceneItsModeNames) {
    struct Case {
        const char* name;
        const char* shownIn;
        const char* type;
        const char* value;
        const char* stored;  // under "LevelToLoad"; null: fresh store
        const char* arrives;
    };
    const Case cases[] = {
        {"named", "loading", "LoadFromStringValue", "desert01", nullptr, "desert01"},
        {"stored, as the level page stores it", "loading", "LoadFromPlayerPrefence", "LevelToLoad",
         "desert02", "desert02"},
        // "GamePlay", the default, is no scene of this game: back to the level page.
        {"stored, fresh store", "loading", "LoadFromPlayerPrefence", "LevelToLoad", nullptr,
         "menu"},
        // Last: the loading screen takes desert01's place in the build list from here on.
        {"next in the build list", "desert01", "NextLevel", "", nullptr, "desert02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->deleteAll();
        if (c.stored != nullptr) store->setString(SavedKeys::LevelToLoad, c.stored);
        show(c.shownIn, c.type, c.value);
        runFor(2.5);
        EXPECT_EQ(scene(), c.arrives);
    }
}

TEST_F(LoadingScreen, AMissingLevelIsShownAndTheLevelPageComesBackAfterTwoSeconds) {
    show("loading", "LoadFromStringValue", "desert99");
    frames(2);
    ASSERT_TRUE(isActive("LoadingScreen/Error"));
    EXPECT_NE(text("LoadingScreen/Error").find("desert99"), std::string::npos);
    runFor(1.8);
    EXPECT_EQ(scene(), "loading") << "the error stays up for two seconds";
    runFor(0.3);
    ASSERT_EQ(scene(), "menu");
    frames(1);
    EXPECT_EQ(ZorEvents::mainMenuMode, MainMenuMode::LevelMode);
    EXPECT_TRUE(isActive("Menu/LevelSelection"));
    EXPECT_FALSE(isActive("Menu/PlayMenu"));
}

}  // namespace
}  // namespace menu_testing
