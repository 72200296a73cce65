#include "level/ObjectPlacer.h"

#include "engine/core/World.h"
#include "level/ObjectsHolder.h"
#include "level/Placement.h"

void ObjectPlacer::onEnable() { AssaginScript(); }

void ObjectPlacer::onFirstFrame() {
    placement::removePreview(*this);
    if (createOnStart) CreateObject();
}

void ObjectPlacer::AssaginScript() {
    if (ObjectsHolder* holder = placement::findHolder(world(), holderName)) holderScript = holder;
}

void ObjectPlacer::CreateObject() {
    DestroyOBj();
    if (!holderScript) AssaginScript();
    ObjectsHolder* holder = holderScript.get();
    if (holder == nullptr) return;
    engine::SceneObject* placed = holder->GetOneObject();
    if (placed == nullptr) return;
    createdObj = placed;
    placement::putOnSpot(*placed, *this);
}

void ObjectPlacer::DestroyOBj() { placement::park(createdObj); }
