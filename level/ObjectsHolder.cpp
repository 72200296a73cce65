#include "level/ObjectsHolder.h"

#include "core/ZorHelper.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

void ObjectsHolder::onEnable() {
    if (canRandomizeObjects) ZorHelper::randomizeArray(Objects, world().random());
}

engine::SceneObject* ObjectsHolder::GetOneObject() {
    const auto templates = static_cast<int32_t>(Objects.size());
    if (generatedCount <= templates - 1) {
        engine::SceneObject* copy = nullptr;
        if (Objects[generatedCount]) copy = engine::spawn(world(), Objects[generatedCount]);
        PoolObjects.emplace_back(copy);
        ++generatedCount;
        return copy;
    }
    if (PoolObjects.empty()) return nullptr;
    generatedCount = 0;
    // Each cycle appends its fresh copies before one is taken again, so the index stays
    // inside the pool; the guard keeps a holder whose templates were emptied safe.
    if (poolCount >= static_cast<int32_t>(PoolObjects.size())) poolCount = 0;
    engine::SceneObject* again = PoolObjects[poolCount].get();
    ++poolCount;
    return again;
}

void ObjectsHolder::validate(std::vector<std::string>& problems) const {
    if (Objects.empty()) {
        problems.push_back("Objects is empty: the placers that use this holder place nothing");
    }
    for (size_t i = 0; i < Objects.size(); ++i) {
        if (!Objects[i]) {
            problems.push_back("Objects[" + std::to_string(i) +
                               "] names no template: that turn hands out nothing");
        }
    }
}
