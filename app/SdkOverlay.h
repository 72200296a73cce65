#pragma once
// Draws what the simulated publisher SDK has "on screen" over the game: a
// full-screen ad naming its placement, the banner and the floating icon where no
// control of the game's screens is, toasts, and the exit question. The real SDK
// draws these itself on the phone, above the game, so they take the player's
// input first: a click that closes an ad never reaches the button under it.

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"

namespace engine {
class World;
class SimulatedHost;
}  // namespace engine

namespace app {

// Where the overlay puts each of its parts on a screen, pixels.
struct OverlayLayout {
    engine::Rect banner;        // bottom centre, between the pedals of the level screen
    engine::Rect floatIcon;     // left edge, between the readouts and the tilt pedal
    engine::Rect fullScreenAd;  // the ad's panel
    engine::Rect quitPanel;     // the exit question
    engine::Rect quitYes;       // its two answers
    engine::Rect quitNo;
    engine::Rect toastBand;   // the row low on screen a toast's box is centred in
    float toastTextSize = 0;  // pixels

    static OverlayLayout forScreen(engine::Vec2 screenPixels);
};

class SdkOverlay : public engine::WorldSystem, public engine::InputCapture {
public:
    // Takes the world's input first from now on (until destroyed).
    SdkOverlay(engine::World& shown, engine::SimulatedHost& sdk);
    ~SdkOverlay() override;
    SdkOverlay(const SdkOverlay&) = delete;
    SdkOverlay& operator=(const SdkOverlay&) = delete;

    // While a full-screen ad is up a press (or the Back key) closes it; while the
    // exit question is up a press answers it and Back says no. Such a press, with
    // its moves and release, is the overlay's alone.
    bool capture(const engine::InputEvent& event) override;
    void render() override;

private:
    engine::Vec2 screenSize() const;
    bool answerQuitQuestion(const engine::InputEvent& event);
    bool closeAd(const engine::InputEvent& event);

    engine::World& world;
    engine::SimulatedHost& host;
    bool pressTaken = false;  // the pointer held now went down on the overlay
};

}  // namespace app
