/*
 * Copies ZorEvents::EffectsEnabled to each listed behaviour at creation, skipping empty
 * references.
 */
#include "ui/QualityManager.h"

#include "core/ZorEvents.h"

void QualityManager::onCreate() {
    for (engine::Ref<engine::Behaviour>& effect : effects) {
        if (engine::Behaviour* behaviour = effect.get())
            behaviour->setEnabled(ZorEvents::EffectsEnabled);
    }
}
