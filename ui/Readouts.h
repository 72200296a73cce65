#pragma once
// Number readouts that count up toward a target: the HUD's score, coins and
// distance, and the scorecard's payout.

#include <string>
#include <string_view>

namespace engine {
class AnimationCurve;
class Text;
}  // namespace engine

// `value` rounded to the nearest integer, halves to the even neighbour (2.5 -> 2).
long roundHalfEven(float value);
// `value` rounded as above, in plain decimal: "12", "-3".
std::string roundedText(float value);

// One frame of a HUD readout. When `shown` is below `target`, `step` grows by ten
// times the frame time (seconds), `curve` at the new step is the fraction of the
// gap closed, and `text` (if any) shows the rounded value followed by `suffix`.
// `step` is then set to 0 whether or not the readout moved, so a readout never
// counts down.
void easeReadout(float target, float& shown, float& step, const engine::AnimationCurve& curve,
                 float frameSeconds, engine::Text* text, std::string_view suffix);
