#pragma once
// The developer's screenshot key: G renders the game at a phone's portrait size
// and saves the frame as "ScreenShot-<width>X<height>-<n>.png" in the data folder,
// numbered on from the stored "number". Acts only in a developer's run.

#include <string>

#include "engine/core/Behaviour.h"

class takeScreenShot : public engine::Behaviour {
public:
    static constexpr int kShotWidth = 640;    // pixels
    static constexpr int kShotHeight = 1136;  // pixels

    void onFrame() override;

    std::string resolution;  // size text of the last capture: "640X1136"
};
