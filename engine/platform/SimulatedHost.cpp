/*
 * Plays the SDK inside the program: a call arrives at invoke, is kept, and answerActivity picks
 * its handling by method name and argument types. Requests to show an ad or to pay are not
 * answered inside the call; they leave timed entries in answers, standingSoon or fullScreen, and
 * frameStart compares these with the world's clock and sends what has come due. Closing an ad
 * sends its message at once. Toasts and the quit question are plain state for the interface to
 * read.
 */
#include "engine/platform/SimulatedHost.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

constexpr BridgeRef kPlayerRef{1};
constexpr BridgeRef kActivityRef{2};

enum class AdForm { FullScreen, Reward, Standing, Close };

// The ad methods of the SDK, what each does and what its ads are called.
struct AdMethod {
    std::string_view method;
    AdForm form;
    std::string_view kind;
};

constexpr AdForm kFullScreen = AdForm::FullScreen;
constexpr AdForm kReward = AdForm::Reward;
constexpr AdForm kStanding = AdForm::Standing;
constexpr AdForm kClose = AdForm::Close;

// A show row and its close row must spell the kind the same, since closeStanding finds the ad by
// kind and param; a difference would leave the ad standing. The kind is also the type text in the
// messages.
constexpr AdMethod kAdMethods[] = {
    {"showBanner", kStanding, "banner"},
    {"closeBanner", kClose, "banner"},
    {"showNativeBanner", kStanding, "native banner"},
    {"closeNativeBanner", kClose, "native banner"},
    {"showInterstitialAd", kFullScreen, "interstitial"},
    {"showRewardVideo", kReward, "rewarded video"},
    {"showFullVideo", kFullScreen, "full-screen video"},
    {"showNativeInterstitialAd", kFullScreen, "native interstitial"},
    {"showSplashAd", kFullScreen, "splash"},
    {"showMultipleNativeInterstitialAd", kFullScreen, "native interstitial"},
    {"showNativePatch", kStanding, "native patch"},
    {"closeNativePatch", kClose, "native patch"},
    {"showWaterFallBannerAd", kStanding, "banner"},
    {"closeWaterFallBannerAd", kClose, "banner"},
    {"showWaterFallInterstitialAd", kFullScreen, "interstitial"},
    {"showWaterFallRewardAd", kReward, "rewarded video"},
    {"showWaterFallPatchAd", kStanding, "patch"},
    {"closeWaterFallPatchAd", kClose, "patch"},
    {"showWaterFallFloatIconAd", kStanding, "float icon"},
    {"closeWaterFallFloatIconAd", kClose, "float icon"},
};

const AdMethod* findAdMethod(std::string_view method) {
    for (const AdMethod& entry : kAdMethods) {
        if (entry.method == method) return &entry;
    }
    return nullptr;
}

bool isSetUpMethod(std::string_view method) {
    return method == "initWaterFallBannerAd" || method == "initWaterFallPatchAd" ||
           method == "initWaterFallRewardAd" || method == "initWaterFallFloatIconAd" ||
           method == "initWaterFallInterstitialAd";
}

template <class... Kinds>
bool argsAre(const BridgeCall& call) {
    // The size check comes first, so the indexing below stays in range; the fold then tests each
    // type against the argument at the same position. With an empty type list the fold is true, so
    // the size check alone decides and the call must have no arguments.
    if (call.args.size() != sizeof...(Kinds)) return false;
    size_t i = 0;
    return (std::holds_alternative<Kinds>(call.args[i++]) && ...);
}

void warnBadCall(const BridgeCall& call) {
    spdlog::warn("sdk: no method matches the call {}", describe(call));
}

}  // namespace

std::string adAnswerText(std::string_view type, int param, std::string_view msg) {
    nlohmann::json record = nlohmann::json::object();
    record["type"] = std::string(type);
    record["param"] = std::to_string(param);
    record["msg"] = std::string(msg);
    // The number travels as text: banner, 7 and shown give
    // {"msg":"shown","param":"7","type":"banner"}. The replace handler puts a replacement
    // character where a text is not valid UTF-8; the default handler would throw.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

SimulatedHost::SimulatedHost(World& world, Options options)
    : Bridge(world.messages()), gameWorld(world), settings(std::move(options)) {}

double SimulatedHost::now() const { return gameWorld.time().unscaledTime; }

BridgeRef SimulatedHost::findClass(std::string_view className) {
    if (className == kPlayerClass) return kPlayerRef;
    spdlog::warn("sdk: no class named '{}'", className);
    return {};
}

BridgeRef SimulatedHost::staticObjectField(BridgeRef classRef, std::string_view field) {
    if (classRef == kPlayerRef && field == kCurrentActivityField) return kActivityRef;
    spdlog::warn("sdk: no static object field '{}'", field);
    return {};
}

BridgeResult SimulatedHost::invoke(const BridgeCall& call) {
    received.push_back(call);
    spdlog::debug("sdk: {}", describe(call));
    if (call.target != kActivityRef) {
        spdlog::warn("sdk: call {} on an object the host does not have", describe(call));
        return {};
    }
    return answerActivity(call);
}

BridgeResult SimulatedHost::answerActivity(const BridgeCall& call) {
    const std::string& method = call.method;
    if (findAdMethod(method) != nullptr) {
        const bool splash = method == "showSplashAd";
        // The splash ad takes no argument and every other ad method exactly one int. requestAd
        // relies on this when it reads args[0] as an int.
        if (splash ? !call.args.empty() : !argsAre<int>(call)) {
            warnBadCall(call);
            return {};
        }
        requestAd(call);
        return {};
    }
    if (isSetUpMethod(method)) {
        recordPlacement(call);
        return {};
    }
    // The wanted return type is part of the match: getChannel called for anything but text falls
    // through to the warning at the end.
    if (method == "getChannel" && argsAre<>(call) && call.returns == BridgeReturn::Text) {
        return settings.channel;
    }
    if (method == "showToast" && argsAre<std::string>(call)) {
        showToast(std::get<std::string>(call.args[0]));
        return {};
    }
    if (method == "onQuitGame" && argsAre<>(call)) {
        // The SDK's exit flow asks before it ends the app; the answer comes from
        // the player (answerQuitQuestion).
        quitQuestion = true;
        return {};
    }
    if (method == "showPrivacyDialog" && argsAre<int>(call)) {
        showToast(std::get<int>(call.args[0]) == 0 ? "隐私协议" : "适龄提示");
        return {};
    }
    if (method == "pay" && argsAre<std::string, std::string, int, int>(call)) {
        requestPayment(call);
        return {};
    }
    if (method == "getWaterFallSetting" && argsAre<int, int>(call) &&
        call.returns == BridgeReturn::Text) {
        return std::string();  // the simulated SDK has no remote settings
    }
    if ((method == "tdEvent" && argsAre<std::string, std::string>(call)) ||
        (method == "verified" && argsAre<>(call)) || (method == "jump" && argsAre<int>(call))) {
        return {};  // kept in calls(); nothing to show on the desktop
    }
    warnBadCall(call);
    return {};
}

void SimulatedHost::requestAd(const BridgeCall& call) {
    const AdMethod* method = findAdMethod(call.method);
    if (method == nullptr) return;
    const AdForm form = method->form;
    const std::string_view kind = method->kind;
    const int param = call.args.empty() ? 0 : std::get<int>(call.args[0]);
    // Closing is handled before failAds is looked at, so that setting affects only requests to
    // show an ad.
    if (form == AdForm::Close) {
        closeStanding(kind, param);
        return;
    }
    ScreenAd ad{std::string(kind), placementName(param), param, 0.0f};
    if (settings.failAds) {
        answerLater(settings.answerDelay, "onAdFailed", adAnswerText(kind, param, "no fill"));
        return;
    }
    if (form == AdForm::Standing) {
        requestStanding(std::move(ad));
    } else {
        requestFullScreen(std::move(ad), form == AdForm::Reward);
    }
}

void SimulatedHost::requestFullScreen(ScreenAd ad, bool reward) {
    // The slot is taken from the request on, not from the moment the ad appears, so a second
    // request during the opening delay is refused too.
    if (fullScreen) {
        // One full-screen ad at a time, as on a phone.
        answerLater(settings.answerDelay, "onAdFailed",
                    adAnswerText(ad.kind, ad.param, "another ad is on screen"));
        return;
    }
    FullScreenShow show;
    show.ad = std::move(ad);
    show.reward = reward;
    // With a request at 10.0 and the default options, the ad shows at 10.5 and closes by itself at
    // 13.5.
    show.showsAt = now() + settings.answerDelay;
    show.closesAt = show.showsAt + settings.adSeconds;
    fullScreen = std::move(show);
}

void SimulatedHost::requestStanding(ScreenAd ad) {
    const auto same = [&ad](const ScreenAd& other) {
        return other.kind == ad.kind && other.param == ad.param;
    };
    const bool alreadyThere =
        std::any_of(standing.begin(), standing.end(), same) ||
        std::any_of(standingSoon.begin(), standingSoon.end(),
                    [&same](const PendingStanding& soon) { return same(soon.ad); });
    // A repeated request for an ad that is shown or waiting is dropped without a message, which
    // keeps at most one standing ad for each pair of kind and param.
    if (alreadyThere) return;
    standingSoon.push_back(PendingStanding{std::move(ad), now() + settings.answerDelay});
}

void SimulatedHost::closeStanding(std::string_view kind, int param) {
    bool closed = false;
    const auto same = [&](const ScreenAd& ad) { return ad.kind == kind && ad.param == param; };
    const auto shownEnd = std::remove_if(standing.begin(), standing.end(), same);
    closed = shownEnd != standing.end();
    standing.erase(shownEnd, standing.end());
    const auto soonEnd =
        std::remove_if(standingSoon.begin(), standingSoon.end(),
                       [&same](const PendingStanding& soon) { return same(soon.ad); });
    // An ad still waiting to appear counts as closed as well: it is dropped before its onAdShow,
    // and one onAdClose goes out. With no match nothing is sent.
    closed = closed || soonEnd != standingSoon.end();
    standingSoon.erase(soonEnd, standingSoon.end());
    if (closed) answerNow("onAdClose", adAnswerText(kind, param, "closed"));
}

void SimulatedHost::recordPlacement(const BridgeCall& call) {
    // Two signatures are accepted, differing in the first argument: one unit name or a list of
    // them. These checks guarantee the types that the std::get calls below ask for.
    const bool oneUnit = argsAre<std::string, std::string, int, int>(call);
    const bool unitList = argsAre<std::vector<std::string>, std::string, int, int>(call);
    if (!oneUnit && !unitList) {
        warnBadCall(call);
        return;
    }
    Placement placement;
    placement.method = call.method;
    if (oneUnit) {
        placement.units = {std::get<std::string>(call.args[0])};
    } else {
        placement.units = std::get<std::vector<std::string>>(call.args[0]);
    }
    placement.openId = std::get<std::string>(call.args[1]);
    placement.param = std::get<int>(call.args[2]);
    placement.limit = std::get<int>(call.args[3]);
    setUp.push_back(std::move(placement));
}

void SimulatedHost::requestPayment(const BridgeCall& call) {
    // The fourth argument goes back as text in the answer, whose record has no type field, unlike
    // an ad's. The failAds option decides payments too: on gives payFailed, off gives paySuccess.
    const int param = std::get<int>(call.args[3]);
    nlohmann::json record = nlohmann::json::object();
    record["param"] = std::to_string(param);
    record["msg"] = settings.failAds ? "payment refused" : "paid";
    answerLater(settings.answerDelay, settings.failAds ? "payFailed" : "paySuccess",
                record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void SimulatedHost::showToast(std::string text) {
    toastText = std::move(text);
    toastUntil = now() + settings.toastSeconds;
}

void SimulatedHost::quitProgram() {
    if (Platform* platform = gameWorld.services().platform) {
        platform->requestQuit();
    } else {
        spdlog::warn("sdk: the game asked to quit, but no platform service can end it");
    }
}

std::string SimulatedHost::placementName(int param) const {
    // Searched from the newest set-up back, so a later set-up of the same param wins; entries with
    // an empty unit list are passed over. If no entry fits param 7, the name is "placement 7".
    for (auto it = setUp.rbegin(); it != setUp.rend(); ++it) {
        if (it->param == param && !it->units.empty()) return it->units.front();
    }
    return "placement " + std::to_string(param);
}

void SimulatedHost::answerLater(double delay, std::string method, std::string text) {
    answers.push_back(Answer{now() + delay, std::move(method), std::move(text)});
}

void SimulatedHost::answerNow(std::string method, std::string text) {
    sendToScene(settings.messageTarget, std::move(method), std::move(text));
}

void SimulatedHost::frameStart() {
    const double time = now();
    // Answers go out in the order they fell due; equal times keep request order.
    std::stable_sort(answers.begin(), answers.end(),
                     [](const Answer& a, const Answer& b) { return a.due < b.due; });
    size_t due = 0;
    // After sorting, the due answers form the front of the list, so the loop can stop at the first
    // later one. The small margin keeps floating-point rounding from holding back an answer due
    // exactly now until the next frame.
    while (due < answers.size() && answers[due].due <= time + 1e-9) {
        answerNow(std::move(answers[due].method), std::move(answers[due].text));
        ++due;
    }
    answers.erase(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(due));

    for (auto it = standingSoon.begin(); it != standingSoon.end();) {
        if (it->showsAt > time + 1e-9) {
            ++it;
            continue;
        }
        answerNow("onAdShow", adAnswerText(it->ad.kind, it->ad.param, "shown"));
        standing.push_back(std::move(it->ad));
        it = standingSoon.erase(it);
    }

    if (fullScreen && !fullScreen->shown && fullScreen->showsAt <= time + 1e-9) {
        fullScreen->shown = true;
        answerNow("onAdShow", adAnswerText(fullScreen->ad.kind, fullScreen->ad.param, "shown"));
    }
    // A separate test, not an else: when one long frame passes closesAt as well, the ad is shown
    // and closed in the same call, and the game still gets onAdShow before onAdClose.
    if (fullScreen && fullScreen->shown && fullScreen->closesAt <= time + 1e-9) {
        // Copied because the reset destroys the show while the messages still need its data.
        // Resetting first also means the slot is free before the closing messages are sent.
        const ScreenAd ad = fullScreen->ad;
        const bool reward = fullScreen->reward;
        fullScreen.reset();
        if (reward) answerNow("onAdComplete", adAnswerText(ad.kind, ad.param, "completed"));
        answerNow("onAdClose", adAnswerText(ad.kind, ad.param, "closed"));
    }
}

std::optional<SimulatedHost::ScreenAd> SimulatedHost::fullScreenAd() const {
    if (!fullScreen || !fullScreen->shown) return std::nullopt;
    ScreenAd ad = fullScreen->ad;
    // Clamped at zero because the clock may have passed closesAt before frameStart removes the ad.
    // At 11.0 with closesAt 13.5 this gives 2.5.
    ad.remainingSeconds = static_cast<float>(std::max(0.0, fullScreen->closesAt - now()));
    return ad;
}

std::optional<SimulatedHost::Toast> SimulatedHost::toast() const {
    // Expiry is judged when the toast is read: nothing clears toastText, and at exactly toastUntil
    // the toast is already gone.
    const double left = toastUntil - now();
    if (toastText.empty() || left <= 0.0) return std::nullopt;
    return Toast{toastText, static_cast<float>(left)};
}

void SimulatedHost::answerQuitQuestion(bool leave) {
    // An answer with no question up is ignored, so a second yes or a stray one does not end the
    // program.
    if (!quitQuestion) return;
    quitQuestion = false;
    if (leave) quitProgram();
}

bool SimulatedHost::closeCurrentAd() {
    if (!fullScreen || !fullScreen->shown) return false;
    const ScreenAd ad = fullScreen->ad;
    fullScreen.reset();
    answerNow("onAdClose", adAnswerText(ad.kind, ad.param, "closed by the player"));
    return true;
}

}  // namespace engine
