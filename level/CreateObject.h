#pragma once
// Makes one copy of a template where it stands, turned as it is, with no parent.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

class CreateObject : public engine::Behaviour {
public:
    void onFirstFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    void CreateSceneObject();

    bool ShouldCreateObjectOnStart = false;
    engine::TemplateRef templateObject;
};
