#include "ui/SaveNotice.h"

#include <string>

#include "core/SavedProgress.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

void SaveNotice::onFrame() {
    engine::Platform* platform = world().services().platform;
    // Without a platform nothing is shown, so the line stays with the store for a
    // world that can show it.
    if (platform == nullptr) return;
    const std::string notice = SavedProgress::takeSaveNotice(world());
    if (!notice.empty()) platform->desktop.showToast(notice);
}
