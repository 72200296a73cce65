// A world's level page: buttons named after their levels, each open once the level
// before it was finished, pages behind arrows, and a chosen level handed to the
// loading screen.

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menus/LevelMenuWorld.h"
#include "menus/LevelPage.h"
#include "menus/levelToLoading.h"

namespace menu_testing {
namespace {

using nlohmann::json;

// A level page of `levels` buttons, four to a page, as a menu panel holds it; the
// buttons' pictures alternate between two drawn shapes unless given.
json levelPageScene(const std::string& world, int levels, json pictures = json::array()) {
    const int perPage = 4;
    // Rounds up, so a partly filled page still counts: 4 levels give 1 page, 5 give 2 and 10 give
    // 3.
    const int pageCount = (levels + perPage - 1) / perPage;
    // Decided before the loop, because the loop fills the list itself; asking again inside would
    // stop after the first picture.
    const bool pick = pictures.empty();
    json pages = json::array(), pagePaths = json::array(), buttons = json::array();
    for (int page = 0; page < pageCount; ++page) {
        json pageButtons = json::array();
        // The last page stops at the level count: with 10 levels, page 2 holds only buttons 8 and
        // 9.
        for (int level = page * perPage; level < std::min(levels, (page + 1) * perPage); ++level) {
            // A neutral name counted from 0. The level page is expected to rename it, so Button8
            // on a desert page becomes desert09.
            const std::string name = "Button" + std::to_string(level);
            pageButtons.push_back(
                node(name, {{{"type", "Image"}}, {{"type", "Button"}}},
                     {node("Lock", {{{"type", "Image"}, {"sprite", "padlock"}}})}));
            // Paths start at the scene root and are added in level order, so a position in
            // LevelBtns is the level number minus one.
            buttons.push_back("LevelSelection/Page" + std::to_string(page) + "/" + name);
            if (pick) pictures.push_back(level % 2 == 0 ? "rounded" : "circle");
        }
        pages.push_back(node("Page" + std::to_string(page), json::array(), pageButtons));
        pagePaths.push_back("LevelSelection/Page" + std::to_string(page));
    }
    // The arrows are siblings of the pages but stay out of pagePaths, so paging does not count
    // them as pages.
    pages.push_back(node("Pre", {{{"type", "Image"}}, {{"type", "Button"}}}));
    pages.push_back(node("Next", {{{"type", "Image"}}, {{"type", "Button"}}}));
    const json levelPage = {{"type", "LevelPage"},
                            {"LevelName", world},
                            {"Pages", pagePaths},
                            {"pre", "LevelSelection/Pre"},
                            {"next", "LevelSelection/Next"},
                            {"LevelBtns", buttons},
                            {"levelSpr", pictures}};
    // Sits on the same object as the level page. The Loading object it refers to starts inactive,
    // so seeing it active later proves that a click opened it.
    const json chooser = {{"type", "levelToLoading"}, {"loadingMenu", "Loading"}};
    return {{"objects",
             {sdkManager(), node("Sounds", {{{"type", "ClickListener"}}}),
              node("LevelSelection", {levelPage, chooser}, pages),
              node("Loading", json::array(), json::array(), false)}}};
}

// Opens generated level pages and reaches their parts. page() and button() look the page up afresh
// on each call, so they follow whichever scene was loaded last; call open() or load a scene with a
// LevelSelection object before using them.
class LevelPages : public LevelMenuWorld {
protected:
    void open(const std::string& worldName, int levels) {
        writeScene("levels", levelPageScene(worldName, levels));
        load("levels");
    }
    LevelPage& page() { return *object("LevelSelection").component<LevelPage>(); }
    // The index counts from 0 and is not checked, so button(1) is level 2 and the index must stay
    // below the number of levels opened.
    engine::Button& button(int index) {
        return *page().LevelBtns[static_cast<size_t>(index)].get();
    }
    // Clicks the component directly instead of sending pointer input. No frame runs, so whatever a
    // test reads next must already have changed within the click.
    void clickArrow(const char* name) {
        object(std::string("LevelSelection/") + name).component<engine::Button>()->click();
    }
};

// Progress is looked up under the lower-case world name and a two-digit level, although the page
// is opened as "Desert". A stored level opens only its direct successor: desert03 opens button 4
// and leaves buttons 2 and 3 locked.
TEST_F(LevelPages, ALevelOpensOnceTheLevelBeforeItWasFinished) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        std::vector<bool> open;  // buttons 1 to 5
    };
    // In the last case desert00 would be the level before the first, yet its 0 does not lock
    // button 1, and desert05 could only open a sixth button, which this page does not have.
    const Case cases[] = {
        {"fresh store", {}, {true, false, false, false, false}},
        {"level 1 finished", {{"desert01", 1}}, {true, true, false, false, false}},
        {"level 3 finished but not level 2", {{"desert03", 3}}, {true, false, false, true, false}},
        {"any rating opens", {{"desert01", 2}, {"desert02", 3}}, {true, true, true, false, false}},
        {"the first stays open whatever is stored",
         {{"desert00", 0}, {"desert05", 1}},
         {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store lives as long as the test, so without this the progress of one case would open
        // buttons in the next.
        store->deleteAll();
        for (const auto& [key, stars] : c.stored) store->setInt(key, stars);
        open("Desert", 5);
        for (size_t i = 0; i < c.open.size(); ++i) {
            SCOPED_TRACE("button " + std::to_string(i + 1));
            engine::Button& each = button(static_cast<int>(i));
            EXPECT_EQ(each.interactable, c.open[i]);
            // Reads the lock's own flag rather than its state in the hierarchy: button 5 lies on
            // the second page, which is hidden at first, so its lock would count as inactive there
            // even when the level is locked.
            EXPECT_EQ(each.transform().find("Lock")->object().activeSelf(), !c.open[i]);
        }
    }
}

// Ten levels are the fewest that reach a two-digit number, so both the padding of desert09 and the
// unpadded desert10 are seen.
TEST_F(LevelPages, ButtonsAreNamedAfterTheirLevelsWithTwoDigitsAndTheirPictures) {
    open("desert", 10);
    const std::vector<std::pair<int, const char*>> names = {
        {0, "desert01"}, {8, "desert09"}, {9, "desert10"}};
    for (const auto& [index, name] : names) {
        EXPECT_EQ(button(index).object().name(), name);
        EXPECT_EQ(button(index).object().component<engine::Image>()->sprite,
                  index % 2 == 0 ? "rounded" : "circle");
    }
}

TEST_F(LevelPages, EveryPictureOfThePageMustBeADrawnShapeOrAShippedThumbnail) {
    struct Case {
        const char* name;
        std::vector<std::string> pictures;
        const char* problem;  // empty: the page checks cleanly
    };
    const Case cases[] = {
        {"drawn shapes", {"rounded", "circle"}, ""},
        {"shipped thumbnails", {"thumbnails/desert01", "thumbnails/portarea24"}, ""},
        {"a thumbnail never made", {"thumbnails/desert01", "thumbnails/desert99"}, "levelSpr[1]"},
        {"a sprite the game cannot draw", {"hexagon", "rounded"}, "levelSpr[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeScene("pictures", levelPageScene("desert", 2, c.pictures));
        // Checks the file without loading it as the current scene. The assets folder passed in
        // links to the shipped thumbnails, which is why desert01 is accepted and desert99 is not.
        const engine::LoadErrors errors = engine::SceneManager::validateFile(
            registry, scenes->assetsFolder(), scenes->sceneFile("pictures"));
        if (std::string(c.problem).empty()) {
            // The message after a passing check is not evaluated, so front() is reached only when
            // there is an error to describe.
            EXPECT_TRUE(errors.empty()) << errors.front().describe();
            continue;
        }
        // Exactly one error: the wrong picture is reported and its valid neighbour is not. The
        // assertion ends the test on a mismatch, which also keeps front() below from running on an
        // empty list.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().describe().find(c.problem), std::string::npos)
            << errors.front().describe();
    }
}

TEST_F(LevelPages, TheArrowsShowOnlyWhereThereIsAPageToGoTo) {
    struct Case {
        const char* name;
        int levels;
        std::vector<const char*> clicks;
        int page;
        bool pre, next;
    };
    const Case cases[] = {
        {"one page", 4, {}, 0, false, false},
        {"first of three", 12, {}, 0, false, true},
        {"second of three", 12, {"Next"}, 1, true, true},
        {"last of three", 12, {"Next", "Next"}, 2, true, false},
        {"back to the second", 12, {"Next", "Next", "Pre"}, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("desert", c.levels);
        // Each click moves one page, so Next, Next, Pre passes through pages 1 and 2 and ends on
        // page 1.
        for (const char* arrow : c.clicks) clickArrow(arrow);
        EXPECT_EQ(page().currentPage, c.page);
        EXPECT_EQ(isActive("LevelSelection/Pre"), c.pre);
        EXPECT_EQ(isActive("LevelSelection/Next"), c.next);
        // The same rounding up as in levelPageScene, giving 3 pages for 12 levels. Every page is
        // checked, so two pages shown at once would fail as well.
        for (int each = 0; each < (c.levels + 3) / 4; ++each)
            EXPECT_EQ(isActive("LevelSelection/Page" + std::to_string(each)), each == c.page);
    }
}

// The chosen name keeps the spelling the page was given, PortArea02, while the progress key that
// opens the level is the lower-case portarea01.
TEST_F(LevelPages, AChosenLevelIsStoredAsShownAndTheLoadingScreenOpens) {
    store->setInt("portarea01", 1);
    open("PortArea", 4);
    // Drops the calls made while the scene was loading, so the list compared below holds only what
    // the click caused.
    bridge->clearCalls();
    button(1).click();
    EXPECT_EQ(store->getString(SavedKeys::LevelToLoad), "PortArea02");
    EXPECT_TRUE(isActive("Loading"));
    EXPECT_FALSE(isActive("LevelSelection"));
    // Comparing the whole list also proves that the click sounded once and that nothing played
    // while the page opened.
    EXPECT_EQ(ClickListener::heard(), std::vector<std::string>{"Click"});
    EXPECT_EQ(sdkCalls(), std::vector<std::string>{"showWaterFallInterstitialAd(17)"});
}

// The shipped pieces of the level selection, as the menu scene holds them: a world's
// page and the loading screen under the menu's canvas.
json shippedPiecesScene(const std::string& page) {
    const json canvas = {{"type", "Canvas"},
                         {"referenceResolution", {1280, 720}},
                         {"scaleFollowsShorterSide", true}};
    // The tests find each template's object under the template's own name, for example
    // Menu/DesertLevelPage.
    return {{"objects",
             {sdkManager(), node("Menu", {canvas},
                                 {node("EventSystem", {{{"type", "EventSystem"}}}),
                                  {{"template", page}},
                                  {{"template", "LoadingScreen"}}})}}};
}

TEST_F(LevelPages, TheShippedTemplatesCheckCleanly) {
    for (const char* name : {"DesertLevelPage", "PortAreaLevelPage", "LoadingScreen"}) {
        const engine::LoadErrors errors = engine::SceneManager::validateFile(
            registry, scenes->assetsFolder(),
            std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets/templates" /
                (std::string(name) + ".json"));
        EXPECT_TRUE(errors.empty()) << name << ": " << errors.front().describe();
    }
}

// One stored level is enough to show three button states: level 1 finished with two stars, level 2
// open without stars, and level 3 locked with its stars hidden altogether.
TEST_F(LevelPages, TheShippedPageShowsProgressAndLoadsTheChosenLevel) {
    struct Case {
        const char* page;
        const char* world;
    };
    for (const Case& c :
         {Case{"DesertLevelPage", "desert"}, Case{"PortAreaLevelPage", "portarea"}}) {
        SCOPED_TRACE(c.page);
        store->deleteAll();
        store->setInt(std::string(c.world) + "01", 2);
        writeScene("menu", shippedPiecesScene(c.page));
        load("menu");
        const std::string root = std::string("Menu/") + c.page;
        LevelPage& shipped = *object(root).component<LevelPage>();
        // Twenty-four buttons on three pages make eight to a page, unlike the four of the
        // generated pages. The assertions also guard the fixed indexes used below.
        ASSERT_EQ(shipped.LevelBtns.size(), 24u);
        ASSERT_EQ(shipped.Pages.size(), 3u);
        EXPECT_EQ(shipped.LevelBtns[23]->object().name(), std::string(c.world) + "24");
        const std::string first = root + "/Page0/" + c.world + "01";
        const std::string second = root + "/Page0/" + c.world + "02";
        EXPECT_TRUE(isActive(first + "/Stars/Star2"));
        EXPECT_FALSE(isActive(first + "/Stars/Star3"));
        EXPECT_FALSE(isActive(first + "/Lock"));
        EXPECT_TRUE(shipped.LevelBtns[1]->interactable);
        EXPECT_FALSE(isActive(second + "/Stars/Star1")) << "open, not finished";
        EXPECT_FALSE(isActive(second + "/Lock"));
        const std::string third = root + "/Page0/" + c.world + "03";
        EXPECT_FALSE(shipped.LevelBtns[2]->interactable);
        EXPECT_TRUE(isActive(third + "/Lock"));
        EXPECT_FALSE(isActive(third + "/Stars"));
        EXPECT_FALSE(isActive("Menu/LoadingScreen")) << "it would start loading";

        // Points the page's chooser at this scene's loading screen, so the click below has that
        // object to open.
        object(root).component<levelToLoading>()->loadingMenu = &object("Menu/LoadingScreen");
        shipped.LevelBtns[0]->click();
        EXPECT_TRUE(isActive("Menu/LoadingScreen"));
        // Stops as soon as the scene changes, and after ten frames at the latest. Ten frames are a
        // third of a second, well inside the two seconds a missing level's message stays up.
        for (int i = 0; i < 10 && scene() == "menu"; ++i) frames(1);
        // Only the desert's first level is a scene of this test.
        EXPECT_EQ(scene(), c.world == std::string("desert") ? "desert01" : "menu");
    }
}

TEST_F(LevelPages, UnlockAllOpensEveryLevelWithTwoStarsAndPaysEachTime) {
    writeScene("unlock", {{"objects",
                           {node("Purse", {{{"type", "TotalCurrency"}}}),
                            node("Cheat", {{{"type", "AutoUnlock"}}})}}});
    load("unlock");
    // The second load runs the unlock again on the same store, so the payments add up: 2 * 323333
    // = 646666.
    load("unlock");
    EXPECT_EQ(store->getInt(SavedKeys::TotalCurrency), 2 * 323333);
    // Samples the lowest key of one world and the highest of the other; the unlock writes key 00
    // as well, though the buttons start at 01.
    EXPECT_EQ(store->getInt("desert00"), 2);
    EXPECT_EQ(store->getInt("portarea24"), 2);

    writeScene("menu", shippedPiecesScene("PortAreaLevelPage"));
    load("menu");
    LevelPage& shipped = *object("Menu/PortAreaLevelPage").component<LevelPage>();
    // The stars of a page show once the player pages to it.
    for (size_t page = 0; page < shipped.Pages.size(); ++page) {
        for (size_t slot = 0; slot < 8; ++slot) {
            // Eight buttons to a page: page 2, slot 7 is index 23, the last level.
            const engine::Button& each = *shipped.LevelBtns[page * 8 + slot];
            SCOPED_TRACE(each.object().name());
            EXPECT_TRUE(each.interactable);
            // Asks for the state in the hierarchy, which is true only while the button's page is
            // shown. The loop therefore has to page forward in step with the indexes.
            EXPECT_TRUE(each.transform().find("Stars/Star2")->object().activeInHierarchy());
            EXPECT_FALSE(each.transform().find("Stars/Star3")->object().activeInHierarchy());
        }
        // Comes after the checks of the current page, so the click on the last page has no effect
        // on any result. The frame that follows runs before the next page's stars are read.
        object("Menu/PortAreaLevelPage/Next").component<engine::Button>()->click();
        frames(1);
    }
}

}  // namespace
}  // namespace menu_testing
