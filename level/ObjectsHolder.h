#pragma once
// A level's stock of one kind of object (say, every obstacle variant): hands out a
// fresh copy of each template in turn, then, once all have been copied, takes one
// of its earlier copies back wherever it stands and hands that out, so that a
// course of placers never runs dry. Copies live as long as the holder.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class ObjectsHolder : public engine::Behaviour {
public:
    void onEnable() override;
    void validate(std::vector<std::string>& problems) const override;

    // The next object for a placer, or null when the holder has nothing to give.
    engine::SceneObject* GetOneObject();

    bool canRandomizeObjects = false;  // shuffle Objects on every enable
    std::vector<engine::TemplateRef> Objects;
    std::vector<engine::Ref<engine::SceneObject>> PoolObjects;  // every copy made, oldest first
    int32_t generatedCount = 0;  // index of the next template to copy
    int32_t poolCount = 0;       // index of the next copy to hand out again
};
