#pragma once
// Forwards every entry into its object's trigger volume to a list of listener
// objects, calling a method by name with the entering collider's tag.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class TriggerNotifer : public engine::Behaviour {
public:
    // Makes the own collider a trigger, so a solid box set up by mistake still reports.
    void onFirstFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    std::vector<engine::Ref<engine::SceneObject>> TargetListners;
    std::string functionName;  // method taking one string: the entering tag
};
