/*
 * Builds a world's level buttons from saved progress, then pages through them. InitLevel runs at
 * creation and sets names, pictures, locks and click listeners; the first frame finds the loader,
 * shows the first page and binds the arrows. A click passes the level's scene name to
 * levelToLoading. currentPage is the shared state of the paging methods, and each change is
 * followed by updateBtn.
 */
#include "menus/LevelPage.h"

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "menus/levelToLoading.h"
#include "sdk/AdsMgr.h"

namespace {

void setClickable(engine::Button& button, bool clickable) {
    button.setInteractable(clickable);
    if (engine::Transform* lock = button.transform().find(LevelPage::kLockName))
        lock->object().setActive(!clickable);
}

}  // namespace

void LevelPage::onCreate() { InitLevel(); }

void LevelPage::InitLevel() {
    for (size_t i = 0; i < LevelBtns.size(); ++i) {
        engine::Button* button = LevelBtns[i].get();
        if (button == nullptr) continue;
        if (i < levelSpr.size()) {
            if (auto* picture = button->object().component<engine::Image>())
                picture->setSprite(levelSpr[i]);
        }
        const std::string name = levelNameOf(i);
        button->object().setName(name);
        // With i = 2 this reads the key of level 3, and a value above 0 opens button index 3, the
        // fourth level. With nothing stored the default of 0 keeps it closed.
        const int32_t finished = SavedProgress::readInt(world(), SavedKeys::levelKey(name), 0);
        // A level opens once the one before it was finished, whatever that says of
        // the levels before that.
        if (i + 1 < LevelBtns.size() && LevelBtns[i + 1])
            setClickable(*LevelBtns[i + 1], finished > 0);
        button->addClickListener([this, i] { chooseLevel(i); });
    }
    // The first level has no level before it to open it, so it is opened outright.
    if (!LevelBtns.empty() && LevelBtns.front()) setClickable(*LevelBtns.front(), true);
}

void LevelPage::onFirstFrame() {
    levelToloading = object().component<levelToLoading>();
    updateBtn();
    // Hiding all pages before showing page 0 leaves at most one page up, whatever the scene had
    // active.
    for (size_t page = 0; page < Pages.size(); ++page) showPage(static_cast<int>(page), false);
    showPage(0, true);
    if (pre) {
        if (auto* arrow = pre->component<engine::Button>())
            arrow->addClickListener([this] { previousPage(); });
    }
    if (next) {
        if (auto* arrow = next->component<engine::Button>())
            arrow->addClickListener([this] { nextPage(); });
    }
}

void LevelPage::validate(std::vector<std::string>& problems) const {
    for (size_t i = 0; i < levelSpr.size(); ++i) {
        const std::string problem = engine::spriteProblem(world(), levelSpr[i]);
        if (!problem.empty()) problems.push_back("levelSpr[" + std::to_string(i) + "]: " + problem);
    }
}

void LevelPage::updateBtn() {
    if (pre) pre->setActive(currentPage != 0);
    // With three pages the next arrow goes at currentPage 2. The page steps do not test the range
    // themselves, so the hidden arrows mark the ends.
    if (next) next->setActive(currentPage + 1 != static_cast<int>(Pages.size()));
}

void LevelPage::previousPage() {
    showPage(currentPage, false);
    --currentPage;
    showPage(currentPage, true);
    updateBtn();
}

void LevelPage::nextPage() {
    showPage(currentPage, false);
    ++currentPage;
    showPage(currentPage, true);
    updateBtn();
}

void LevelPage::showPage(int page, bool shown) {
    if (page < 0 || page >= static_cast<int>(Pages.size())) return;
    if (const auto& each = Pages[static_cast<size_t>(page)]) each->setActive(shown);
}

void LevelPage::chooseLevel(size_t index) {
    // The reference stays empty until onFirstFrame, or if the object has no levelToLoading; a
    // click then starts no load.
    if (levelToLoading* loading = levelToloading.get()) loading->OnClick(levelNameOf(index));
    if (AdsMgr* ads = AdsMgr::ins(world())) ads->RequestNativeInterstitialAd2({});
}

std::string LevelPage::levelNameOf(size_t index) const {
    return SavedKeys::levelSceneName(LevelName, static_cast<int>(index) + 1);
}
