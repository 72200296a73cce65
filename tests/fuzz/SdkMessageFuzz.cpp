// Messages from the SDK's side on arbitrary text, through the bridge the desktop
// game uses (the simulated SDK host), to the game's SDK object with its requests
// waiting. Each line of the input is one message: "method text", or "@object
// method text" for another object. Only the SDK's answer handlers on "SDKManager"
// may run: a tripwire with the scene-changing methods sits on that object and on the
// level's interface, and any call of it stops the fuzzer.

#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedHost.h"
#include "engine/storage/SettingsStore.h"
#include "sdk/AdsMgr.h"
#include "sdk/SdkTypes.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr size_t kMaxMessages = 64;

// Methods that change the scene or the progress; the host must never reach them.
class Tripwire : public engine::Behaviour {
public:
    void NextLevel() { __builtin_trap(); }
    void BackToMenu() { __builtin_trap(); }
    void Click() { __builtin_trap(); }
    void Clear(const std::string&) { __builtin_trap(); }
};

struct Message {
    std::string object = AdsMgr::kMessageObject;
    std::string method;
    std::string text;
};

Message readMessage(std::string_view line) {
    Message message;
    if (!line.empty() && line.front() == '@') {
        const size_t space = line.find(' ');
        message.object = std::string(line.substr(1, space == line.npos ? line.npos : space - 1));
        line = space == line.npos ? std::string_view() : line.substr(space + 1);
    }
    const size_t space = line.find(' ');
    message.method = std::string(line.substr(0, space));
    if (space != line.npos) message.text = std::string(line.substr(space + 1));
    return message;
}

// What the game keeps waiting when the SDK answers: a reward, interstitials and a
// patch, whose callbacks ask again as the game's own do.
void makeRequests(AdsMgr& ads) {
    ads.RequestRewardVideoAd([&ads] { ads.RequestRewardVideoAd({}); });
    ads.RequestNativeInterstitialAd([&ads] { ads.RequestNativeInterstitialAd({}); });
    ads.RequestNativeInterstitialAd2({});
    ads.RequestNativeInterstitialAd3(
        [&ads] { ads.CorAction([&ads] { ads.ShowBanner(1200); }, 1.0f); });
    ads.RequestWaterFallPatchAd(ads.m_PatchAdParam1,
                                [&ads] { ads.ClosePatchAd(ads.m_PatchAdParam1); });
    ads.ShowPay("coins", "a bag of coins", 600, 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    spdlog::set_level(spdlog::level::off);
    engine::TypeRegistry registry;
    registerSdkTypes(registry);
    engine::registerType<Tripwire>(registry, "Tripwire")
        .method("NextLevel", &Tripwire::NextLevel)
        .method("BackToMenu", &Tripwire::BackToMenu)
        .method("Click", &Tripwire::Click)
        .method("Clear", &Tripwire::Clear);
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::inMemory();
    engine::World world(registry);
    engine::Input input(world);
    engine::Platform platform;
    engine::SimulatedHost host(world, {});
    world.services().store = store.get();
    world.services().input = &input;
    world.services().platform = &platform;
    world.services().bridge = &host;
    world.addSystem(input);
    world.addSystem(host);

    world.createObject("InGameUI")->addComponent<Tripwire>();
    engine::SceneObject* sdkObject = world.createObject("Bridge");
    AdsMgr& ads = *sdkObject->addComponent<AdsMgr>();
    sdkObject->addComponent<Tripwire>();
    world.runFrame(kFrame);
    makeRequests(ads);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t start = 0, sent = 0;
    while (start <= bytes.size() && sent < kMaxMessages) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        const Message message = readMessage(bytes.substr(start, end - start));
        host.sendToScene(message.object, message.method, message.text);
        world.runFrame(kFrame);
        start = end + 1;
        ++sent;
    }
    // The host's own answers to what the messages asked for.
    for (int frame = 0; frame < 150; ++frame) world.runFrame(kFrame);
    return 0;
}
