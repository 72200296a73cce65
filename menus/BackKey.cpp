/*
 * Polls the Back key each frame and offers the press to the listed controls in order, turning to
 * the exit path only when none of them accepts input.
 */
#include "menus/BackKey.h"

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "sdk/AdsMgr.h"

void BackKey::onFrame() {
    const engine::Input* input = world().services().input;
    if (input != nullptr && input->keyDown(engine::Key::Escape)) Back();
}

void BackKey::Back() {
    for (const engine::Ref<engine::Selectable>& control : backButtons) {
        engine::Selectable* pressed = control.get();
        if (pressed != nullptr && pressed->acceptsInput()) {
            pressed->handleSubmit();
            // One press drives one control; without this return a second control, or the exit
            // flow, could answer it too.
            return;
        }
    }
    if (!quitsAtTop) return;
    if (AdsMgr* ads = AdsMgr::ins(world())) {
        ads->OnBackKey();
        return;
    }
    // A scene started on its own has no SDK bridge to ask: the game still ends.
    if (engine::Platform* platform = world().services().platform) platform->requestQuit();
}
