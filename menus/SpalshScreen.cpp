/*
 * Starts a timer that calls loadMenuLevel by name and polls the pointer each frame, so either can
 * open the menu; without a platform or input service the timer still does.
 */
#include "menus/SpalshScreen.h"

#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

void SpalshScreen::onFirstFrame() {
    callLater("loadMenuLevel", kSplashSeconds);
    if (engine::Platform* platform = world().services().platform)
        platform->device.setSleepTimeout(engine::Device::kNeverSleep);
}

void SpalshScreen::onFrame() {
    const engine::Input* input = world().services().input;
    if (input != nullptr && input->pointerHeld()) loadMenuLevel();
}

void SpalshScreen::loadMenuLevel() { ZorEvents::LoadPlayMenu(world()); }
