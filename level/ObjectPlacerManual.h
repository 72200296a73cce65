#pragma once
// A spot in the level that always shows a fresh copy of one chosen template of a
// holder found by name (the holder's pool is not used), placed on the first frame
// and again on REBUILD.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ObjectsHolder;

class ObjectPlacerManual : public engine::Behaviour {
public:
    void onEnable() override;
    void onFirstFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    void AssaginScript();
    void CreateObject();
    void DestroyOBj();
    void REBUILD() { CreateObject(); }

    std::string holderName = "Obstacles";
    int32_t ObjectHolderArrayIndex = 0;
    engine::Ref<ObjectsHolder> holderScript;
    engine::Ref<engine::SceneObject> createdObj;
};
