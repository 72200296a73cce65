#pragma once
// A spot in the level that shows one object from a holder found by name: placed on
// the first frame (unless createOnStart is clear) and again on REBUILD, parking the
// object it showed before far below the course, where the holder may take it again.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ObjectsHolder;

class ObjectPlacer : public engine::Behaviour {
public:
    void onEnable() override;
    void onFirstFrame() override;

    void AssaginScript();
    void CreateObject();
    void DestroyOBj();
    void REBUILD() { CreateObject(); }

    std::string holderName = "Obstacles";
    engine::Ref<ObjectsHolder> holderScript;
    bool createOnStart = true;
    engine::Ref<engine::SceneObject> createdObj;
};
