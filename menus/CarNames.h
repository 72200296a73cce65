#pragma once
// The name of the car on show in the showroom. The showroom stores the car on show
// as the selection, so the label follows the stored index and needs no word from it.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class CarNames : public engine::Behaviour {
public:
    void onFrame() override;

    std::vector<std::string> names;  // by car index
    engine::Ref<engine::Text> label;

private:
    int shown = -1;
};
