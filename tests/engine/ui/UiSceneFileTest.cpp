// The interface as a level designer writes it in a scene file: every field name
// is read, references resolve, and the loaded menu works through the pointer.

#include <fstream>

#include "UiFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/AxisButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TemporaryFolder.h"

namespace engine::testing {
namespace {

// Loads a menu scene from the test data folder through a scene manager run as a system of the
// fixture's world, then compares the resulting components, rectangles and input axes with fixed
// values. A second test builds elements in code with unknown names and counts the warnings over
// several frames. The last one needs no world: it writes one-image scenes to a temporary folder
// and runs only the scene check on them.
class UiSceneFileTest : public UiWorldTest {
protected:
    UiSceneFileTest() {
        world.services().scenes = &scenes;
        world.addSystem(scenes);
    }
    // This body runs before the scenes member is destroyed, so the world never keeps a system that
    // is already gone while the base destructor destroys the objects.
    ~UiSceneFileTest() override { world.removeSystem(scenes); }
    SceneManager scenes{world, SIDESTUNT_SOURCE_DIR "/tests/engine/ui/data"};
};

// The tap on Close has to come last: it deactivates the panel that also holds the title, gauge and
// pedal checked before it.
TEST_F(UiSceneFileTest, AMenuFromASceneFileLaysOutAndAnswersThePointer) {
    ASSERT_TRUE(scenes.loadNow("menu"));
    frames(1);
    SceneObject* panel = world.findByPath("Canvas/Panel");
    SceneObject* close = world.findByPath("Canvas/Panel/Close");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(close, nullptr);

    const auto* canvas = world.findByPath("Canvas")->component<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 2);
    EXPECT_EQ(canvas->scaleFollowsHeight, 1.0f);
    const auto* title = world.findByPath("Canvas/Panel/Title")->component<Text>();
    EXPECT_EQ(title->text, "免费 Coins 12/20");
    EXPECT_EQ(title->alignment, TextAnchor::UpperCenter);
    EXPECT_FALSE(title->raycastTarget);
    const auto* gauge = world.findByPath("Canvas/Panel/Gauge")->component<Image>();
    EXPECT_EQ(gauge->fillMethod, FillMethod::Radial);
    // 0.25 is exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(gauge->fillAmount, 0.25f);
    EXPECT_TRUE(gauge->preserveAspect);
    EXPECT_EQ(close->component<Button>()->pressedColor, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(world.findComponent<EventSystem>()->selected(), close);

    // Close sits 10 units in from the panel's top-right corner; the panel keeps
    // 50 units from the screen's edges.
    EXPECT_EQ(close->component<Layout>()->screenRect(), (Rect{1140, 60, 80, 80}));

    // The pedal holds the throttle while pressed.
    const Rect gas = world.findByPath("Canvas/Panel/Gas")->component<Layout>()->screenRect();
    const Vec2 onGas{gas.x + gas.width / 2, gas.y + gas.height / 2};
    // Press and release are pushed separately instead of through tap(), because the axis must be
    // read while the pointer is still down.
    input.push(InputEvent::pointerDown(onGas));
    frames(1);
    EXPECT_EQ(input.axis("Vertical"), 1.0f);
    input.push(InputEvent::pointerUp(onGas));
    frames(1);
    EXPECT_EQ(input.axis("Vertical"), 0.0f);

    // The centre of Close: 1140 + 80 / 2 = 1180 across and 60 + 80 / 2 = 100 down.
    tap({1180, 100});
    EXPECT_FALSE(panel->activeSelf()) << "the bound call closed the panel";
}

TEST_F(UiSceneFileTest, AMissingSpriteOrFontIsLoggedOnceAndReplaced) {
    LogCapture log;
    SceneObject* canvasObject = makeCanvas();
    // Three elements share each wrong name and live through three frames, so a count of one shows
    // that the warning is neither per element nor per frame.
    for (int i = 0; i < 3; ++i) {
        SceneObject* icon = world.createObject("Icon", &canvasObject->transform());
        icon->addComponent<Image>()->sprite = "hexagon";
        auto* label = world.createObject("Label", &canvasObject->transform())->addComponent<Text>();
        label->text = "Coins";
        label->font = "Comic Sans";
    }
    for (int i = 0; i < 3; ++i) frames(1);
    // Headless runs draw nothing, so the replacement is looked up directly.
    for (Image* icon : world.findComponents<Image>())
        EXPECT_EQ(icon->shape(ui), Shape2D::Rectangle);
    for (Text* label : world.findComponents<Text>())
        EXPECT_EQ(label->face(nullptr, ui), FontFace::Auto);
    EXPECT_EQ(log.count("no sprite named 'hexagon'"), 1);
    EXPECT_EQ(log.count("no font named 'Comic Sans'"), 1);

    // Scene validation names both mistakes before anyone plays the level.
    std::vector<std::string> problems;
    // Both calls append to the same list, so the sprite's problem comes first and the font's
    // second.
    world.findComponent<Image>()->validate(problems);
    world.findComponent<Text>()->validate(problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("hexagon"), std::string::npos);
    EXPECT_NE(problems[1].find("Comic Sans"), std::string::npos);
}

TEST(UiSceneFileCheck, APictureFileMustExistUnderTheAssets) {
    struct Case {
        const char* name;
        const char* field;
        const char* sprite;
        const char* problem;  // empty: the scene checks cleanly
    };
    // A missing path is reported with its file name, pictures/gone as pictures/gone.png, while the
    // bare name quarters is reported as an unknown sprite.
    const Case cases[] = {
        {"a picture in the assets", "sprite", "pictures/quarters", ""},
        {"a drawn shape", "sprite", "star", ""},
        {"a missing picture", "sprite", "pictures/gone", "pictures/gone.png"},
        {"a missing substitute", "substituteSprite", "pictures/gone", "pictures/gone.png"},
        {"a picture's name without its folder", "sprite", "quarters", "no sprite named"},
    };
    TypeRegistry registry;
    registerInterfaceTypes(registry);
    const testing_support::TemporaryFolder folder;
    const std::filesystem::path assets = SIDESTUNT_SOURCE_DIR "/tests/engine/ui/data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder / "picture.json";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before validation reads it. Opening it again empties the previous case's scene.
        std::ofstream(file)
            << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Thumbnail", "components": [{"type": "Image", ")"
            << c.field << R"(": ")" << c.sprite << R"("}]}]}]})";
        const LoadErrors errors = SceneManager::validateFile(registry, assets, file);
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().describe());
            continue;
        }
        // Guards the front() calls below; a failure here ends the test, leaving later cases unrun.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.front().objectPath, "Canvas/Thumbnail");
        EXPECT_NE(errors.front().describe().find(c.problem), std::string::npos)
            << errors.front().describe();
    }
}

}  // namespace
}  // namespace engine::testing
