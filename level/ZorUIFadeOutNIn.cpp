/*
 * Fades the alpha of the images and texts under its object. Each enable leads to runFade, directly
 * or through onFirstFrame the first time, and runFade turns fadeType into calls of
 * changeImageNText. Timed changes queue one entry per graphic in fades, which onFrame advances by
 * real time and removes when done.
 */
#include "level/ZorUIFadeOutNIn.h"

#include <algorithm>

#include "core/ZorHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ZorUIFadeOutNIn::onEnable() {
    if (enabledCount != 0) {
        runFade();
        ++enabledCount;
    } else {
        // The first time, the element's children may not be set up yet: wait a frame.
        enabledCount = 1;
    }
}

void ZorUIFadeOutNIn::onFirstFrame() { runFade(); }

void ZorUIFadeOutNIn::runFade() {
    switch (fadeType) {
        case FadeType::FadeIn:
            // Sets alpha to 0 at once, because the next call starts its fade from whatever alpha
            // it finds.
            changeImageNText(0.0f, 0.0f);
            changeImageNText(1.0f, TimeDuration);
            break;
        case FadeType::FadeOut:
            changeImageNText(0.0f, TimeDuration);
            break;
        case FadeType::Fade0To1to0:
            changeImageNText(0.0f, 0.0f);
            changeImageNText(1.0f, TimeDuration);
            // The wait starts along with the fade-in, not after it. With TimeDuration 4 and
            // TimeStayAt1 1, at normal game speed, the fade-out takes over at about alpha 0.25.
            startRoutine(ZorHelper::waitThenCallback(
                TimeStayAt1, [this] { changeImageNText(0.0f, TimeDuration); }));
            break;
    }
}

void ZorUIFadeOutNIn::changeImageNText(float alpha, float duration) {
    for (engine::Image* image : object().componentsBelow<engine::Image>()) {
        if (image->enabled()) startFade(*image, alpha, duration);
    }
    for (engine::Text* text : object().componentsBelow<engine::Text>()) {
        if (text->enabled()) startFade(*text, alpha, duration);
    }
}

void ZorUIFadeOutNIn::startFade(engine::Graphic& graphic, float alpha, float duration) {
    // Dropped even when the change is instant; otherwise the old fade would overwrite the new
    // alpha on the next frame.
    std::erase_if(fades, [&graphic](const Fade& fade) { return fade.graphic.get() == &graphic; });
    // Written as a negation so that a NaN duration also takes this path; fades thus hold only
    // durations above 0, which onFrame divides by.
    if (!(duration > 0.0f)) {
        graphic.color.a = alpha;
        return;
    }
    fades.push_back({&graphic, graphic.color.a, alpha, world().time().unscaledTime, duration});
}

void ZorUIFadeOutNIn::onFrame() {
    const double now = world().time().unscaledTime;
    std::erase_if(fades, [now](const Fade& fade) {
        engine::Graphic* graphic = fade.graphic.get();
        if (graphic == nullptr) return true;
        // The cap keeps a late frame from overshooting: 5 s into a 4 s fade gives 1, not 1.25.
        const float progress =
            std::min(static_cast<float>((now - fade.start) / fade.duration), 1.0f);
        graphic->color.a = fade.from + (fade.to - fade.from) * progress;
        return progress >= 1.0f;
    });
}

void ZorUIFadeOutNIn::validate(std::vector<std::string>& problems) const {
    const auto type = static_cast<int32_t>(fadeType);
    if (type < 0 || type > 2) {
        problems.push_back("fadeType " + std::to_string(type) +
                           " is not FadeIn, FadeOut or Fade0To1to0: nothing would fade");
    }
    if (!(TimeDuration > 0.0f)) {
        problems.push_back("TimeDuration " + std::to_string(TimeDuration) +
                           " is not above 0: the fades would be instant");
    }
    if (TimeStayAt1 < 0.0f) {
        problems.push_back("TimeStayAt1 " + std::to_string(TimeStayAt1) + " is negative");
    }
    if (object().componentsBelow<engine::Graphic>(true).empty()) {
        problems.push_back("there is no Image or Text on this object or below it: nothing to fade");
    }
}
