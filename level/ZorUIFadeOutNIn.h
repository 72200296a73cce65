#pragma once
// Fades every image and text of an interface element in, out, or in and out again.
// The fades run on real time, so a paused game's menus still fade; the wait before
// fading out again is game time.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

enum class FadeType : int32_t { FadeIn = 0, FadeOut = 1, Fade0To1to0 = 2 };

class ZorUIFadeOutNIn : public engine::Behaviour {
public:
    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    // Every active image, then every active text, here and below, fades its alpha
    // to `alpha` (0..1) over `duration` seconds of real time; 0 is at once.
    void changeImageNText(float alpha, float duration);

    FadeType fadeType = FadeType::FadeIn;
    float TimeDuration = 4.0f;  // seconds of real time per fade
    float TimeStayAt1 = 4.0f;   // seconds of game time from the fade-in to the fade-out
    int32_t enabledCount = 0;

private:
    struct Fade {
        engine::Ref<engine::Graphic> graphic;
        float from = 0.0f;
        float to = 0.0f;
        double start = 0.0;  // real time
        float duration = 0.0f;
    };
    void runFade();
    void startFade(engine::Graphic& graphic, float alpha, float duration);

    std::vector<Fade> fades;  // one per graphic at most: a new fade replaces the old
};
