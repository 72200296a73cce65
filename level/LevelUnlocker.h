#pragma once
// The lock of a level button in the level selection: the button works only once
// the level's stored progress says so, and shows its padlock until then. It looks
// again every time it is enabled, so the screen shows fresh progress after a run.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// The two styles of level button.
enum class levelType : int32_t { Buttonlayout = 0, slideLayout = 1 };

class LevelUnlocker : public engine::Behaviour {
public:
    void onEnable() override;

    levelType currentLayout = levelType::Buttonlayout;
    engine::Ref<engine::Button> thisButton;
    engine::Ref<engine::Image> thisImage;  // kept for the scene files; nothing reads it
    std::string PlayButtonImage;           // sprite of an unlocked slide-style button
    std::string levelName;                 // stored key of the level's progress
    engine::Ref<engine::Image> buttonLock;

private:
    void setMenuButtonsEnabled(bool enabled);
    bool unlocked(int32_t progress) const;
};
