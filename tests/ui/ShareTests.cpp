// Sharing a screenshot or a text, on a phone through the Android bridge and on a
// desktop through the pictures folder and the clipboard; and the developer's
// screenshot key.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/SavedKeys.h"
#include "ui/DeviceWorld.h"
#include "ui/ZorShare.h"
#include "ui/takeScreenShot.h"

namespace device_testing {
namespace {

using Share = DeviceWorld;

// Finds the button anew on each call, so the result stays right after a scene is loaded again. A
// scene with a ShareButton must be loaded first.
ZorShare& sharer(DeviceWorld& test) { return *test.object("ShareButton").component<ZorShare>(); }

// What each call went to, in the recording bridge's names.
std::vector<std::string> targets(const engine::RecordingBridge& bridge) {
    // Keeps the order of the calls, so the last name is the target of the last call.
    std::vector<std::string> names;
    for (const engine::BridgeCall& call : bridge.calls())
        names.push_back(bridge.nameOf(call.target));
    return names;
}

// No desktop is connected here, so the share has to go through the bridge. The intent is created,
// given its action, the picture's URI and a type, and then handed to the current activity.
TEST_F(Share, AScreenshotGoesToTheShareSheetWithTheCallsInOrder) {
    load("share");
    sharer(*this).SharingImage();

    const std::string data = (folder / "data").string();
    const std::vector<std::string> intent(4, "android.content.Intent");
    const std::vector<std::string> calls = bridge->describedCalls();
    // The checks below index the calls directly, so a wrong count has to end the test here.
    ASSERT_EQ(calls.size(), 6u) << testing::PrintToString(calls);
    EXPECT_EQ(calls[0], "<init>()");
    EXPECT_EQ(calls[1], "setAction(\"android.content.Intent.ACTION_SEND\")");
    EXPECT_EQ(calls[2], "parse(\"" + data + "/screenshot.png\")");
    // The text after "#" is a reference chosen by the bridge, so only the start is compared; the
    // references themselves are checked further down.
    EXPECT_TRUE(calls[3].starts_with("putExtra(\"android.content.Intent.EXTRA_STREAM\", #"));
    EXPECT_EQ(calls[4], "setType(\"image/jpeg\")");
    EXPECT_TRUE(calls[5].starts_with("startActivity(#"));

    // The intent made first is the one set up and started; the URI is parse's answer.
    const std::vector<engine::BridgeCall>& made = bridge->calls();
    // The constructor call is made on the class, so the new object first appears as the target of
    // the second call. Its reference is the one the later calls must share.
    const engine::BridgeRef theIntent{made[1].target};
    EXPECT_EQ(bridge->nameOf(made[0].target), "android.content.Intent");
    EXPECT_EQ(bridge->nameOf(made[2].target), "android.net.Uri");
    for (int i : {1, 3, 4}) EXPECT_EQ(made[i].target, theIntent) << calls[i];
    EXPECT_EQ(std::get<engine::BridgeRef>(made[5].args[0]), theIntent);
    // The bridge names an object after the call that returned it, so a name starting with "parse("
    // proves that the stream is the parsed URI and not a plain path.
    EXPECT_TRUE(bridge->nameOf(std::get<engine::BridgeRef>(made[3].args[1])).starts_with("parse("));
    EXPECT_EQ(bridge->nameOf(made[5].target), "com.sidestunt.engine.GamePlayer.currentActivity");
}

// The arguments come in as title, subject, text, but the subject is put into the intent before the
// title. Mixing up the first two would swap the two strings in the expected list.
TEST_F(Share, ATextGoesToTheShareSheetWithItsThreeExtras) {
    load("share");
    sharer(*this).ShareText("标题", "Side Stunt", "I got three stars!");

    const std::vector<std::string> expected = {
        "<init>()",
        "setAction(\"android.content.Intent.ACTION_SEND\")",
        "setType(\"image/*\")",
        "putExtra(\"android.content.Intent.EXTRA_SUBJECT\", \"Side Stunt\")",
        "putExtra(\"android.content.Intent.EXTRA_TITLE\", \"标题\")",
        "putExtra(\"android.content.Intent.EXTRA_TEXT\", \"I got three stars!\")",
    };
    std::vector<std::string> calls = bridge->describedCalls();
    ASSERT_EQ(calls.size(), expected.size() + 1);
    EXPECT_TRUE(calls.back().starts_with("startActivity(#"));
    // The last call carries a reference, so it is checked by its start and taken off; the six
    // before it can then be compared word for word.
    calls.pop_back();
    EXPECT_EQ(calls, expected);
    const std::vector<std::string> to = targets(*bridge);
    EXPECT_EQ(to.back(), "com.sidestunt.engine.GamePlayer.currentActivity");
}

TEST_F(Share, OnADesktopAScreenshotIsSavedAndItsPathCopied) {
    struct Case {
        const char* name;
        bool picturesFolder;
        bool clipboard;
    };
    // Without a pictures folder the file must fall back to the data folder. Without a clipboard
    // nothing is copied, but the toast must still name the saved path.
    for (const Case& c :
         {Case{"pictures folder", true, true}, Case{"no pictures folder", false, true},
          Case{"no clipboard", true, false}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path pictures = folder / c.name / "Pictures";
        // Created in every case, so the fallback is caused by the empty path passed to
        // connectDesktop() and not by a folder missing on disk.
        std::filesystem::create_directories(pictures);
        clipboard.clear();
        toasts.clear();
        bridge->clearCalls();
        // The window and the scene are kept from one case to the next. What the cases record is
        // cleared instead, so that each counts its own toast and copy.
        if (!window) openWindow(320, 180);
        connectDesktop(c.picturesFolder ? pictures : std::filesystem::path(), c.clipboard);
        if (world->findByPath("ShareButton") == nullptr) load("share");

        sharer(*this).Share();
        frames(1);

        const std::filesystem::path saved = sharer(*this).lastPicture();
        EXPECT_EQ(saved.parent_path(), c.picturesFolder ? pictures : folder / "data");
        EXPECT_TRUE(std::filesystem::is_regular_file(saved)) << saved;
        EXPECT_EQ(saved.extension(), ".png");
        EXPECT_EQ(clipboard,
                  c.clipboard ? std::vector{saved.string()} : std::vector<std::string>{});
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_NE(toasts[0].find(saved.string()), std::string::npos) << toasts[0];
        EXPECT_TRUE(bridge->calls().empty()) << "a desktop has no share sheet";
    }
}

TEST_F(Share, TwoScreenshotsInOneSecondKeepBothFiles) {
    openWindow(320, 180);
    connectDesktop(folder / "data");
    load("share");
    sharer(*this).SharingImage();
    frames(1);
    // This has to be a copy, because the second shot changes what lastPicture() gives. Both files
    // must exist at the end, so the second may not reuse the first one's name.
    const std::filesystem::path first = sharer(*this).lastPicture();
    sharer(*this).SharingImage();
    frames(1);
    EXPECT_NE(sharer(*this).lastPicture(), first);
    EXPECT_TRUE(std::filesystem::is_regular_file(first));
    EXPECT_TRUE(std::filesystem::is_regular_file(sharer(*this).lastPicture()));
}

// Of the three arguments just the text reaches the clipboard, with one toast to tell the player.
TEST_F(Share, OnADesktopATextGoesToTheClipboard) {
    connectDesktop(folder / "data");
    load("share");
    sharer(*this).ShareText("title", "subject", "desert03: 3 stars");
    EXPECT_EQ(clipboard, std::vector<std::string>{"desert03: 3 stars"});
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(bridge->calls().empty());
}

TEST(PicturesFolder, IsReadFromTheDesktopsUserFolders) {
    testing_support::TemporaryFolder home;
    std::filesystem::create_directories(home / "Bilder");
    std::filesystem::create_directories(home / "shots");
    struct Case {
        std::string line;
        std::filesystem::path expected;
    };
    // "Bilder" and "shots" both exist, so the music line can fail only by its key. A folder that
    // is the home itself, or that does not exist, has to give an empty path.
    const std::vector<Case> cases = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", home / "Bilder"},
        {"XDG_PICTURES_DIR=\"" + (home / "shots").string() + "\"", home / "shots"},
        {"XDG_PICTURES_DIR=\"$HOME/\"", {}},         // the home folder: none named
        {"XDG_PICTURES_DIR=\"$HOME/Missing\"", {}},  // named but never made
        {"XDG_MUSIC_DIR=\"$HOME/Bilder\"", {}},
    };
    // Both variables point into the temporary folder, so the settings of whoever runs the tests
    // play no part.
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    std::filesystem::create_directories(home / "config");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Opening the file empties it, so each case sees its own line alone. The unnamed stream
        // closes at the end of the statement, which puts the text on disk before it is read.
        std::ofstream(home / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                          << c.line << "\n";
        EXPECT_EQ(engine::userPicturesFolder(), c.expected);
    }
    std::filesystem::remove(home / "config" / "user-dirs.dirs");
    EXPECT_EQ(engine::userPicturesFolder(), std::filesystem::path()) << "no file at all";
}

using ScreenshotKey = DeviceWorld;

TEST_F(ScreenshotKey, GSavesNumberedShotsOnlyInADevelopersRun) {
    struct Case {
        bool developer;
        int presses;
        int numberAfter;
    };
    // Three presses write the shots 0, 1 and 2 and leave 3 as the next number. In a player's run
    // the same presses must leave neither files nor a number.
    for (const Case& c : {Case{true, 3, 3}, Case{false, 3, 0}}) {
        SCOPED_TRACE(c.developer ? "--dev" : "a player's run");
        store->deleteAll();
        platform.allowDeveloperKeys(c.developer);
        if (!window) openWindow(400, 300);
        if (world->findByPath("Developer") == nullptr) load("screenshot_key");
        for (int i = 0; i < c.presses; ++i) {
            input->push(engine::InputEvent::keyDown(engine::Key::G));
            frames(1);
            // The key goes up in a frame of its own, so that the next key-down is a fresh press
            // and not a held key.
            input->push(engine::InputEvent::keyUp(engine::Key::G));
            frames(1);
        }
        EXPECT_EQ(store->getInt(SavedKeys::ScreenshotNumber, 0), c.numberAfter);
        for (int n = 0; n < c.presses; ++n) {
            const std::filesystem::path shot =
                folder / "data" / ("ScreenShot-640X1136-" + std::to_string(n) + ".png");
            EXPECT_EQ(std::filesystem::is_regular_file(shot), c.developer) << shot;
            // Removes the shot, or the player's run would find the files of the developer's run
            // and fail.
            std::filesystem::remove(shot);
        }
        if (c.developer) {
            EXPECT_EQ(object("Developer").component<takeScreenShot>()->resolution, "640X1136");
            EXPECT_EQ(renderer->screenWidth(), 640);
            // An optional holding false means that windowed mode was asked for; an empty one would
            // mean that nothing was asked.
            EXPECT_EQ(platform.screen.fullscreenWanted(), std::optional<bool>(false));
        }
    }
}

}  // namespace
}  // namespace device_testing
