#include "level/ObjectPlacerManual.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "level/ObjectsHolder.h"
#include "level/Placement.h"

void ObjectPlacerManual::onEnable() { AssaginScript(); }

void ObjectPlacerManual::onFirstFrame() {
    placement::removePreview(*this);
    CreateObject();
}

void ObjectPlacerManual::AssaginScript() {
    if (ObjectsHolder* holder = placement::findHolder(world(), holderName)) holderScript = holder;
}

void ObjectPlacerManual::CreateObject() {
    DestroyOBj();
    if (!holderScript) AssaginScript();
    ObjectsHolder* holder = holderScript.get();
    if (holder == nullptr) return;
    const auto index = static_cast<size_t>(ObjectHolderArrayIndex);
    if (ObjectHolderArrayIndex < 0 || index >= holder->Objects.size()) return;
    engine::SceneObject* placed = engine::spawn(world(), holder->Objects[index]);
    if (placed == nullptr) return;
    createdObj = placed;
    placement::putOnSpot(*placed, *this);
}

void ObjectPlacerManual::DestroyOBj() { placement::park(createdObj); }

void ObjectPlacerManual::validate(std::vector<std::string>& problems) const {
    if (ObjectHolderArrayIndex < 0) {
        problems.push_back("ObjectHolderArrayIndex " + std::to_string(ObjectHolderArrayIndex) +
                           " is below 0: nothing is placed");
    }
}
