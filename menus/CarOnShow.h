#pragma once
// The car on the showroom's turntable: the stored selection's model alone, and its name
// on the label. The showroom stores every car it shows as the selection, so this follows
// the stored index and needs no word from it. The car and its stand belong to the
// showroom: while another panel is up they are put away, so that nothing turns behind
// the main menu's buttons or the level grids.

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

    std::vector<engine::Ref<engine::SceneObject>> cars;   // display models, by car index
    std::vector<std::string> names;                       // by car index
    engine::Ref<engine::Text> label;                      // may be absent
    engine::Ref<engine::SceneObject> showroom;            // absent: the car is always on show
    std::vector<engine::Ref<engine::SceneObject>> stand;  // put away with the car

private:
    void show(int index, bool onShow);

    int shown = -1;
    bool wasOnShow = false;
};
