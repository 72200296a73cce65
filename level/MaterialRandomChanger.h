#pragma once
// Gives a prop one of a few looks at random when the level starts, so rows of the
// same crate or container do not all look alike.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class MaterialRandomChanger : public engine::Behaviour {
public:
    void onFirstFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    std::vector<engine::Color> materials;  // the looks to choose from
};
