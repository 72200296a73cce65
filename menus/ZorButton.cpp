/*
 * Turns pointer and submit events into game-wide announcements, and matching announcements into
 * the configured action. The pressed element only raises buttonDown or buttonUp; it then hears its
 * own announcement as a subscriber, like the other enabled buttons. From there answer checks name
 * and moment, ExecuteButtonAction plays the click and runAction carries out the choice. A release
 * is measured from the clickPos left by the last press, so onPointerDown has to come before
 * onPointerUp.
 */
#include "menus/ZorButton.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <optional>
#include <string_view>

#include "core/SavedProgress.h"
#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "sdk/AdsMgr.h"

namespace {

// A pointer position as a fraction of the screen (0..1 each way).
engine::Vec2 normalised(engine::Vec2 position, engine::Vec2 screen) {
    // Guards the division. With no screen size both press and release map to the origin, so their
    // distance is 0 and the release counts.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return engine::Vec2{0.0f};
    return position / screen;
}

// The whole text as a decimal int (an optional sign, digits, spaces around).
std::optional<int32_t> decimalInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus, so "+7" needs its sign dropped to be
    // read as 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end pointer rejects trailing text: "12a" stops after 12 and gives nothing. A
    // number too large for int32_t sets the error instead of wrapping.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void openLink(engine::World& world, engine::Link link) {
    if (engine::Platform* platform = world.services().platform) platform->links.open(link);
}

}  // namespace

void ZorButton::onEnable() {
    buttonDown.subscribe<&ZorButton::onButtonDown>(*this);
    buttonUp.subscribe<&ZorButton::onButtonUp>(*this);
}

void ZorButton::onDisable() {
    buttonDown.unsubscribe<&ZorButton::onButtonDown>(*this);
    buttonUp.unsubscribe<&ZorButton::onButtonUp>(*this);
    // This override replaces the base class's version, so that one has to be called by hand.
    Selectable::onDisable();
}

void ZorButton::onPointerDown(const engine::PointerEvent& event) {
    clickPos = normalised(event.position, event.screenSize);
    buttonDown.raise(std::string_view(object().name()));
}

void ZorButton::onPointerUp(const engine::PointerEvent& event) {
    const engine::Vec2 releasePos = normalised(event.position, event.screenSize);
    // Both points are fractions, so the limit doesn't depend on the resolution. On a 1000 by 500
    // screen a move of 200 across and 50 down is (0.2, 0.1), a distance of about 0.22, and still
    // counts; a longer drag raises no release at all.
    if (glm::distance(releasePos, clickPos) > kMaxReleaseDrag) return;
    buttonUp.raise(std::string_view(object().name()));
}

// A key or the gamepad is not a pointer: it has no release of its own, and a button
// that acts on release would never act for it. Enter is a tap, announced game-wide
// as a press and a release, so the menus that listen by name hear it too.
void ZorButton::onSubmit() {
    // Copied once, so both announcements carry the same name whatever the listeners of the press
    // do to the object.
    const std::string name = object().name();
    buttonDown.raise(std::string_view(name));
    buttonUp.raise(std::string_view(name));
}

void ZorButton::onButtonDown(const Sender& sender) { answer(sender, ActionAt::OnDown); }

void ZorButton::onButtonUp(const Sender& sender) { answer(sender, ActionAt::OnUp); }

void ZorButton::answer(const Sender& sender, ActionAt moment) {
    if (!object().activeInHierarchy()) return;
    // The test runs one way: a press on "PlayButton" also sets off a button named "Play", but a
    // press on "Play" leaves "PlayButton" alone.
    if (!sender.textContains(object().name())) return;
    if (selectedAction != moment) return;
    // Paused, a delay would never run out: the button acts at once instead.
    if (world().time().timeScale == 0.0f) {
        ExecuteButtonAction();
    } else {
        callLater("ExecuteButtonAction", delay);
    }
}

void ZorButton::ExecuteButtonAction() {
    if (canPlayClickSound) ZorEvents::PlaySingleShotClip.raise("Click");
    runAction();
}

void ZorButton::runAction() {
    engine::World& game = world();
    switch (SelectedButtonType) {
        case ButtonType::EventGenerator:
        case ButtonType::OpenReview:
            return;
        case ButtonType::TargetActiveDeactiveParent: {
            engine::SceneObject* shown = ObjectToActivate.get();
            // With nothing to show, nothing is hidden either, so a button lacking its first
            // reference can't leave the screen empty.
            if (shown == nullptr) return;
            shown->setActive(true);
            if (engine::SceneObject* hidden = ObjectToDeActivate.get()) hidden->setActive(false);
            return;
        }
        case ButtonType::TargetActiveOnly:
            if (engine::SceneObject* shown = ObjectToActivate.get()) shown->setActive(true);
            return;
        case ButtonType::ScriptActive:
            if (engine::Behaviour* target = behaviour.get()) target->setEnabled(true);
            return;
        case ButtonType::ScriptDisable:
            if (engine::Behaviour* target = behaviour.get()) target->setEnabled(false);
            return;
        case ButtonType::SetPlayerPrefence:
            // For the two setting actions stringValue is the key and levelToLoad the value to
            // store.
            SavedProgress::writeString(game, stringValue, levelToLoad);
            spdlog::info("{}", SavedProgress::readString(game, stringValue));
            return;
        case ButtonType::SetPlayerPrefenceInt:
            // Text that isn't a whole number in range, such as "1.5" or an empty string, leaves
            // the stored setting as it was.
            if (const auto value = decimalInt(levelToLoad))
                SavedProgress::writeInt(game, stringValue, *value);
            return;
        case ButtonType::OpenUrl:
            OpenUrl();
            return;
        case ButtonType::ApplicationQuit:
            if (engine::Platform* platform = game.services().platform) platform->requestQuit();
            return;
        case ButtonType::LoadNextLevel:
            askForInterstitial();
            loadScene(game.activeSceneBuildIndex() + 1);
            return;
        case ButtonType::LoadLevel:
            if (levelToLoad.empty()) return;
            if (engine::SceneManager* scenes = game.services().scenes)
                scenes->loadAsync(levelToLoad);
            askForInterstitial();
            return;
        case ButtonType::LoadedLevel:
            askForInterstitial();
            if (engine::SceneManager* scenes = game.services().scenes)
                scenes->load(game.activeSceneName());
            return;
        case ButtonType::GamePaused:
            // From here on answer skips the delay, which is what lets a resume button act while
            // scaled time stands still.
            game.setTimeScale(0.0f);
            return;
        case ButtonType::Gameresumed:
            game.setTimeScale(1.0f);
            return;
        case ButtonType::FbLike:
            FbLike();
            return;
        case ButtonType::StopMusic:
            ZorEvents::MuteSound.raise();
            return;
        case ButtonType::StartMusic:
            spdlog::info("aaaaaaaaaaaaaaaaaaaa");
            ZorEvents::playSound.raise();
            return;
        case ButtonType::PramoteGame:
            GameLink();
            return;
        case ButtonType::ZorActionScriptCall:
            ZorEvents::ZorActionCall.raise(std::string_view(zorActionScriptIDName));
            return;
        case ButtonType::ZorTweenScriptCall:
            ZorEvents::ZorTweenCall.raise(std::string_view(zorActionScriptIDName));
            return;
    }
    // Any other number set in a scene file does nothing.
}

void ZorButton::OpenUrl() {
    openLink(world(), engine::Link::DeveloperPage);
    ZorEvents::OpenMoreGames.raise();
}

void ZorButton::FbLike() { openLink(world(), engine::Link::SocialPage); }

void ZorButton::GameLink() { openLink(world(), engine::Link::SiblingGame); }

void ZorButton::loadScene(int buildIndex) {
    if (engine::SceneManager* scenes = world().services().scenes) scenes->loadAsync(buildIndex);
}

void ZorButton::askForInterstitial() {
    // The empty callback means nobody waits for the ad: the scene load that goes with it is
    // started whether or not an ad appears.
    if (AdsMgr* ads = AdsMgr::ins(world())) ads->RequestNativeInterstitialAd2({});
}
