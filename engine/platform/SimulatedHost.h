#pragma once
// The desktop stand-in for the Android host activity and the publisher's SDK.
// It answers the calls the game makes by name, keeps each of them, and answers
// ad requests the way the real SDK does: after a short delay it sends the
// messages "onAdShow", then "onAdClose" (a rewarded video: "onAdShow",
// "onAdComplete", "onAdClose"), or "onAdFailed" when told to fail, each with a
// JSON record {"type", "param", "msg"} of texts. While a full-screen ad is "on
// screen" the interface shows what fullScreenAd() reports; a click calls
// closeCurrentAd(). Its exit flow ("onQuitGame") asks the player first, as the
// publisher's does on a phone: quitQuestionShown(), then answerQuitQuestion().
//
// Its delays run on real time, read from the world's clock at the start of each
// frame, so a headless run with a fixed frame time answers on the same frames
// every time. Add it to the world as a system and as services().bridge.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/platform/Bridge.h"

namespace engine {

class World;

class SimulatedHost : public Bridge, public WorldSystem {
public:
    struct Options {
        std::string channel;                       // what "getChannel" answers
        bool failAds = false;                      // every ad request fails
        std::string messageTarget = "SDKManager";  // scene object the answers go to
        float answerDelay = 0.5f;   // real seconds from a request to its first answer
        float adSeconds = 3.0f;     // real seconds a full-screen ad stays on screen
        float toastSeconds = 2.0f;  // real seconds a toast stays on screen
    };

    // An ad on screen.
    struct ScreenAd {
        std::string kind;               // "interstitial", "rewarded video", "banner", "patch", ...
        std::string placement;          // the unit name given at set-up, or "placement N"
        int param = 0;                  // the placement number
        float remainingSeconds = 0.0f;  // real seconds until it closes by itself; 0 = stays
    };
    struct Toast {
        std::string text;
        float remainingSeconds = 0.0f;  // real seconds
    };
    // One set-up call ("initWaterFall...Ad") as the SDK received it.
    struct Placement {
        std::string method;
        std::vector<std::string> units;
        std::string openId;
        int param = 0;
        int limit = 0;
    };

    SimulatedHost(World& world, Options options);

    BridgeRef findClass(std::string_view className) override;
    BridgeRef staticObjectField(BridgeRef classRef, std::string_view field) override;
    BridgeResult invoke(const BridgeCall& call) override;

    // Sends the answers that are due (real time).
    void frameStart() override;

    // The full-screen ad on screen (interstitial, video, splash), if any.
    std::optional<ScreenAd> fullScreenAd() const;
    // Banners, patches and float icons on screen, in the order they appeared.
    const std::vector<ScreenAd>& standingAds() const { return standing; }
    // The toast on screen, if any.
    std::optional<Toast> toast() const;
    // Closes the full-screen ad now, as the player's click on its close button: a
    // rewarded video closed early is not completed. False if no ad is on screen.
    bool closeCurrentAd();

    // The SDK's exit question is on screen: "onQuitGame" puts it up.
    bool quitQuestionShown() const { return quitQuestion; }
    // The player's answer to it: yes ends the program, no takes the question away.
    void answerQuitQuestion(bool leave);

    // Every call the game made, oldest first.
    const std::vector<BridgeCall>& calls() const { return received; }
    // The placements the game set up, in order.
    const std::vector<Placement>& placements() const { return setUp; }
    const Options& options() const { return settings; }

private:
    struct Answer {
        double due;  // real seconds
        std::string method;
        std::string text;
    };
    struct FullScreenShow {
        ScreenAd ad;
        bool reward = false;
        bool shown = false;
        double showsAt = 0.0;
        double closesAt = 0.0;
    };
    struct PendingStanding {
        ScreenAd ad;
        double showsAt = 0.0;
    };

    double now() const;
    BridgeResult answerActivity(const BridgeCall& call);
    void requestAd(const BridgeCall& call);
    void requestFullScreen(ScreenAd ad, bool reward);
    void requestStanding(ScreenAd ad);
    void closeStanding(std::string_view kind, int param);
    void recordPlacement(const BridgeCall& call);
    void requestPayment(const BridgeCall& call);
    void showToast(std::string text);
    void quitProgram();
    std::string placementName(int param) const;
    void answerLater(double delay, std::string method, std::string text);
    void answerNow(std::string method, std::string text);

    World& gameWorld;
    Options settings;
    std::vector<BridgeCall> received;
    std::vector<Placement> setUp;
    std::vector<Answer> answers;  // in the order they were scheduled
    std::optional<FullScreenShow> fullScreen;
    std::vector<PendingStanding> standingSoon;
    std::vector<ScreenAd> standing;
    std::string toastText;
    double toastUntil = 0.0;  // real seconds
    bool quitQuestion = false;
};

// The record the SDK sends with each ad answer: {"type":..., "param":..., "msg":...}.
std::string adAnswerText(std::string_view type, int param, std::string_view msg);

}  // namespace engine
