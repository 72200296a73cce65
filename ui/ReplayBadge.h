#pragma once
// The corner label that tells a replay from a run being played: "回放", with the
// speed when it is faster than recorded ("回放 2x") and "暂停" while it stands still.
// Outside a playback its panel is hidden. It sits outside HudMenu, which the end of
// a run hides, since a watched run plays on to its scorecard.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Replays.h"
#include "engine/ui/Text.h"

class ReplayBadge : public engine::Behaviour {
public:
    void onFrame() override;

    engine::Ref<engine::SceneObject> panel;  // shown only during a playback
    engine::Ref<engine::Text> label;

    // What the label reads for a playback in that state; empty when not playing.
    static std::string caption(bool playing, bool paused, int speed);

private:
    engine::ReplayView shown;
    bool written = false;
};
