/*
 * Shares a picture or a text by one of two routes, chosen at each call by whether the platform
 * reports a desktop. The Android route builds a send intent through the bridge and starts it from
 * the host activity. The desktop route writes a file or fills the clipboard and shows a toast.
 * Both picture routes get their image through capture, which needs a renderer.
 */
#include "ui/ZorShare.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <ctime>
#include <string_view>

#include "engine/core/World.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace {

constexpr std::string_view kIntent = "android.content.Intent";
constexpr std::string_view kUri = "android.net.Uri";

// "sidestunt-20260314-093005.png", with "-2", "-3"... when that name is taken.
std::filesystem::path freePictureName(const std::filesystem::path& folder) {
    // The name uses local time to the second, so the numbered suffix matters when two pictures
    // fall within the same second.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 15 characters and a terminator, well within the 32.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string("sidestunt-") + stamp;
    std::filesystem::path file = folder / (base + ".png");
    std::error_code error;
    // The error-code form of exists does not throw; if the folder cannot be examined it returns
    // false, which ends the loop with the current name.
    for (int n = 2; std::filesystem::exists(file, error); ++n)
        file = folder / (base + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace

void ZorShare::SharingImage() {
    const engine::Platform* platform = world().services().platform;
    // A missing platform takes the Android route. The desktop methods rely on this check and
    // dereference the platform without testing it again.
    if (platform != nullptr && platform->desktop.present()) {
        shareImageOnDesktop();
    } else {
        shareImageOnAndroid();
    }
}

void ZorShare::ShareText(const std::string& Tittle, const std::string& Subject,
                         const std::string& ExtraText) {
    const engine::Platform* platform = world().services().platform;
    if (platform != nullptr && platform->desktop.present()) {
        // Just the body goes to the clipboard; title and subject are used by the share sheet
        // alone.
        shareTextOnDesktop(ExtraText);
    } else {
        shareTextOnAndroid(Tittle, Subject, ExtraText);
    }
}

bool ZorShare::capture(const std::filesystem::path& file) {
    engine::Renderer* renderer = world().services().renderer;
    if (renderer == nullptr) {
        spdlog::info("ZorShare: nothing is drawn, no screenshot for {}", file.string());
        return false;
    }
    renderer->captureScreenshot(file.string());
    // True means the picture has been requested, not that the file is already written.
    return true;
}

void ZorShare::shareImageOnAndroid() {
    const engine::Platform* platform = world().services().platform;
    const std::filesystem::path folder =
        platform != nullptr ? platform->dataFolder() : std::filesystem::path();
    capture(folder / "screenshot.png");
    engine::Bridge* bridge = world().services().bridge;
    // Without a bridge there is no share sheet, and the method ends before creating any bridge
    // objects.
    if (bridge == nullptr) return;
    const engine::BridgeRef intentClass = bridge->findClass(kIntent);
    const engine::BridgeRef intent = bridge->newObject(intentClass);
    bridge->call(intent, "setAction", {bridge->staticTextField(intentClass, "ACTION_SEND")});
    // The share sheet takes the plain path: the data folder is the app's own.
    const engine::BridgeRef uri =
        bridge->callObject(bridge->findClass(kUri), "parse", {folder.string() + "/screenshot.png"});
    // EXTRA_STREAM carries a Uri object rather than a string, hence the parse step above.
    bridge->call(intent, "putExtra", {bridge->staticTextField(intentClass, "EXTRA_STREAM"), uri});
    bridge->call(intent, "setType", {std::string("image/jpeg")});
    bridge->call(engine::hostActivity(*bridge), "startActivity", {intent});
    // The share sheet holds its own references; ours would pile up with every share.
    bridge->release(uri);
    bridge->release(intent);
}

void ZorShare::shareTextOnAndroid(const std::string& title, const std::string& subject,
                                  const std::string& text) {
    engine::Bridge* bridge = world().services().bridge;
    if (bridge == nullptr) return;
    const engine::BridgeRef intentClass = bridge->findClass(kIntent);
    const engine::BridgeRef intent = bridge->newObject(intentClass);
    bridge->call(intent, "setAction", {bridge->staticTextField(intentClass, "ACTION_SEND")});
    bridge->call(intent, "setType", {std::string("image/*")});
    bridge->call(intent, "putExtra",
                 {bridge->staticTextField(intentClass, "EXTRA_SUBJECT"), subject});
    bridge->call(intent, "putExtra", {bridge->staticTextField(intentClass, "EXTRA_TITLE"), title});
    bridge->call(intent, "putExtra", {bridge->staticTextField(intentClass, "EXTRA_TEXT"), text});
    bridge->call(engine::hostActivity(*bridge), "startActivity", {intent});
    // No Uri is made for a text, so the intent is the one created object to release.
    bridge->release(intent);
}

void ZorShare::shareImageOnDesktop() {
    const engine::Platform& platform = *world().services().platform;
    // Pictures go where the desktop keeps them; without such a folder, with the
    // game's own data.
    std::filesystem::path folder = platform.desktop.picturesFolder();
    if (folder.empty()) folder = platform.dataFolder();
    std::error_code error;
    // An existing folder is not an error, and a failure is put in the error code instead of being
    // thrown.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = freePictureName(folder);
    // Leaving here keeps lastPicture at the previous file and avoids announcing a picture that was
    // never requested.
    if (!capture(file)) return;
    picture = file;
    platform.desktop.copyText(file.string());
    // The notice mentions the copied path just when there is a clipboard to hold it.
    platform.desktop.showToast(platform.desktop.hasClipboard()
                                   ? "截图已保存，路径已复制: " + file.string()
                                   : "截图已保存: " + file.string());
}

void ZorShare::shareTextOnDesktop(const std::string& text) {
    const engine::Platform& platform = *world().services().platform;
    // The clipboard is the text's one destination here, so without it there is no toast either.
    if (!platform.desktop.hasClipboard()) return;
    platform.desktop.copyText(text);
    platform.desktop.showToast("已复制到剪贴板");
}
