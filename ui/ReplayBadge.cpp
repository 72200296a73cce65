/*
 * Polls the replay service each frame and updates the panel and label only when the playback state
 * differs from the last one written.
 */
#include "ui/ReplayBadge.h"

#include "engine/core/World.h"

// Playing at speed 2 while paused gives "回放 2x 暂停"; speed 1 adds no number.
std::string ReplayBadge::caption(bool playing, bool paused, int speed) {
    if (!playing) return {};
    std::string text = "回放";
    if (speed > 1) {
        text += ' ';
        text += std::to_string(speed);
        text += 'x';
    }
    if (paused) text += " 暂停";
    return text;
}

void ReplayBadge::onFrame() {
    const engine::Replays* replays = world().services().replays;
    // Without a replay service a default view stands in for the playback state.
    const engine::ReplayView view = replays ? replays->view() : engine::ReplayView{};
    // Written only when it changes, so that steady play builds no text.
    if (written && view.playing == shown.playing && view.paused == shown.paused &&
        view.speed == shown.speed)
        return;
    if (engine::SceneObject* shownPanel = panel.get();
        shownPanel != nullptr && shownPanel->activeSelf() != view.playing)
        shownPanel->setActive(view.playing);
    if (engine::Text* text = label.get())
        text->setText(caption(view.playing, view.paused, view.speed));
    // Remembered even when panel or label is empty, so a reference filled in later waits for the
    // next change.
    shown = view;
    written = true;
}
