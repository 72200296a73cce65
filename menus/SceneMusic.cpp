/*
 * Raises the loop's name on the sound event once; an empty name raises nothing.
 */
#include "menus/SceneMusic.h"

#include "core/ZorEvents.h"

void SceneMusic::onFirstFrame() {
    if (!music.empty()) ZorEvents::PlayLoopSound.raise(std::string_view(music));
}
