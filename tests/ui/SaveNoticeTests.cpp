// A run whose progress is not being saved says so on screen once: a full disk, or a
// second copy of the game on the same data folder. The line shows as a toast over
// whichever screen is up when the store finds out, and never again in that run,
// however many saves fail after it and however many scenes load.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RegistryBuilder.h"
#include "ui/DeviceWorld.h"
#include "ui/SaveNotice.h"

namespace device_testing {
namespace {

constexpr const char* kCannotSave = "进度无法保存";
constexpr const char* kSecondCopy = "另一个游戏正在使用存档，本次进度不会保存";

// Caps the size any file of this process may grow to, as a full disk does, until it goes.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        previousHandler = signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        rlimit capped = before;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit before{};
    sighandler_t previousHandler = SIG_DFL;
};

class SaveNotices : public DeviceWorld {
public:
    SaveNotices() {
        engine::registerType<SaveNotice>(registry, "SaveNotice");
        connectDesktop(folder / "Pictures");
    }
    ~SaveNotices() override { world->services().store = store.get(); }

    // A level's worth of frames, each saving what changed, as the game's frames do.
    void playAndSave() {
        for (int frame = 0; frame < 60; ++frame) {
            engine::SettingsStore& active = *world->services().store;
            active.setInt("TotalCurrency", frame);
            active.commit();
            frames(1);
        }
    }

    std::unique_ptr<engine::SettingsStore> secondCopy;  // while one is running
    std::unique_ptr<FileSizeCap> fullDisk;
};

TEST_F(SaveNotices, AFailedSaveIsToldOnScreenOnceARun) {
    struct Case {
        const char* trouble;
        std::function<void(SaveNotices&)> makeIt;
        const char* told;
    };
    const std::vector<Case> cases = {
        {"a full disk",
         [](SaveNotices& test) {
             test.fullDisk = std::make_unique<FileSizeCap>(
                 std::filesystem::file_size(test.store->path()) + 4096);
             // More than the disk has room for.
             test.store->setString("note", std::string(200000, 'n'));
         },
         kCannotSave},
        {"a second copy of the game",
         [](SaveNotices& test) {
             test.secondCopy = engine::SettingsStore::open(test.store->path());
             test.world->services().store = test.secondCopy.get();
         },
         kSecondCopy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trouble);
        toasts.clear();
        store->setInt("TotalCurrency", 1);
        store->commit();
        load("save_notice");
        frames(5);
        EXPECT_TRUE(toasts.empty()) << "nothing to tell while saving works";

        c.makeIt(*this);
        playAndSave();
        ASSERT_EQ(toasts, std::vector<std::string>{c.told});

        // The next screen, and more failed saves: the player knows already.
        load("save_notice");
        playAndSave();
        EXPECT_EQ(toasts, std::vector<std::string>{c.told});

        fullDisk.reset();
        world->services().store = store.get();
        secondCopy.reset();
    }
}

// Whether any object of a scene file (children and all) has a component of that type.
bool hasComponent(const nlohmann::json& object, const std::string& type) {
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == type) return true;
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) {
        if (hasComponent(child, type)) return true;
    }
    for (const auto& child : object.value("objects", nlohmann::json::array())) {
        if (hasComponent(child, type)) return true;
    }
    return false;
}

TEST(SaveNoticeScreens, TheMenusAndTheLevelsInterfaceBothTell) {
    for (const char* file : {"scenes/menu.json", "templates/InGameUI.json"}) {
        std::ifstream in(std::string(SIDESTUNT_SOURCE_DIR) + "/assets/" + file);
        ASSERT_TRUE(in) << file;
        EXPECT_TRUE(hasComponent(nlohmann::json::parse(in), "SaveNotice")) << file;
    }
}

}  // namespace
}  // namespace device_testing
