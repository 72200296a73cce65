#pragma once
// One world's level selection: a paged grid of level buttons named after their
// levels ("desert01"), each open once the level before it was finished, with
// arrows between the pages. A chosen level goes to the loading screen.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

class levelToLoading;

class LevelPage : public engine::Behaviour {
public:
    void onCreate() override;
    void onFirstFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    // Names, pictures and locks of the buttons from the stored progress.
    void InitLevel();
    // Shows the arrows that lead somewhere from the current page.
    void updateBtn();

    // Child of a level button shown while the level is closed; may be absent.
    static constexpr std::string_view kLockName = "Lock";

    std::string LevelName;  // scene-name prefix of the world, exact case
    std::vector<engine::Ref<engine::SceneObject>> Pages;
    engine::Ref<engine::SceneObject> pre;                // previous-page arrow
    engine::Ref<engine::SceneObject> next;               // next-page arrow
    std::vector<engine::Ref<engine::Button>> LevelBtns;  // in level order, over all pages
    // Picture per button, same order: a sprite name, or a picture file such as
    // "thumbnails/desert01" (assets/thumbnails/desert01.png).
    std::vector<std::string> levelSpr;
    engine::Ref<levelToLoading> levelToloading;
    int currentPage = 0;

private:
    void previousPage();
    void nextPage();
    void showPage(int page, bool shown);
    void chooseLevel(size_t index);
    std::string levelNameOf(size_t index) const;
};
