#pragma once
// The loading screen: loads the next level, a named scene or the scene named by a
// stored key, behind a progress bar and a percentage. A scene that cannot be loaded
// is named on the screen, and the player is back on the level page shortly after.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class AsyncLoad;
}

// How the loading screen picks the scene it loads.
enum class loadingType : int32_t {
    NextLevel = 0,               // the scene after the current one in the build list
    LoadFromStringValue = 1,     // the scene named by `value`
    LoadFromPlayerPrefence = 2,  // the scene named by the stored string under `value`
};

class Loading : public engine::Behaviour {
public:
    void onEnable() override;

    // Loads the scene and shows its progress until it replaces this one.
    engine::Routine loadLevel();

    // The scene manager reports 0.9 once only the switch remains: the bar is full there.
    static constexpr float kLoadedProgress = 0.9f;
    // Real seconds the error stays up before the level page comes back.
    static constexpr float kErrorSeconds = 2.0f;

    engine::Ref<engine::Image> progressBarFillImage;  // may be absent
    std::string value = "GamePlay";
    loadingType currentType = loadingType::NextLevel;
    engine::Ref<engine::Text> loadinTextCount;  // may be absent
    engine::Ref<engine::Text> errorText;        // may be absent; hidden until a load fails
    std::shared_ptr<engine::AsyncLoad> async;

private:
    std::string sceneToLoad() const;
    void showProgress();
    void showFailure(const std::string& sceneName);
};
