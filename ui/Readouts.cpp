/*
 * Rounds numbers for display and moves a shown value toward its target by a curve-driven share of
 * the remaining gap.
 */
#include "ui/Readouts.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Text.h"

long roundHalfEven(float value) {
    // The default floating-point rounding mode rounds halves to even.
    return std::lrint(value);
}

std::string roundedText(float value) { return std::to_string(roundHalfEven(value)); }

void easeReadout(float target, float& shown, float& step, const engine::AnimationCurve& curve,
                 float frameSeconds, engine::Text* text, std::string_view suffix) {
    if (shown < target) {
        step += 10.0f * frameSeconds;
        // The clamp keeps a curve outside 0 to 1 from overshooting or moving backward. From 0
        // toward 100, a fraction of 0.2 shows 20, then 36.
        const float fraction = std::clamp(curve.evaluate(step), 0.0f, 1.0f);
        shown += (target - shown) * fraction;
        if (text != nullptr) {
            std::string shownText = roundedText(shown);
            shownText += suffix;
            if (shownText != text->text) text->setText(shownText);
        }
    }
    step = 0.0f;
}
