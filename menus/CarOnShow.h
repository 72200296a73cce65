#pragma once
// The car on the showroom's turntable, whichever panel of the menu is up: the stored
// selection's model alone, and its name on the label. The showroom stores every car it
// shows as the selection, so this follows the stored index and needs no word from it;
// before the showroom first opens (the menu opened on a level page) it shows the car the
// next level will spawn.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class CarOnShow : public engine::Behaviour {
public:
    void onEnable() override;
    void onFrame() override;

    std::vector<engine::Ref<engine::SceneObject>> cars;  // display models, by car index
    std::vector<std::string> names;                      // by car index
    engine::Ref<engine::Text> label;                     // may be absent

private:
    void show(int index);

    int shown = -1;
};
