#include "level/ObjectCreatorOnScene.h"

#include "core/SceneQueries.h"
#include "core/ZorEvents.h"
#include "core/ZorHelper.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace {

// Shorter intervals than this would call the generator many times a frame.
constexpr float kShortestInterval = 0.00001f;

engine::SceneObject* endMarker(engine::SceneObject& piece) {
    for (engine::Transform* child : piece.transform().children()) {
        if (child->object().name() == "End") return &child->object();
    }
    return nullptr;
}

}  // namespace

void ObjectCreatorOnScene::onEnable() {
    randomizeList(AllObjects);
    ZorEvents::OnGameEnd.subscribe<&ObjectCreatorOnScene::GameEnd>(*this);
}

void ObjectCreatorOnScene::onDisable() {
    ZorEvents::OnGameEnd.unsubscribe<&ObjectCreatorOnScene::GameEnd>(*this);
}

void ObjectCreatorOnScene::onFirstFrame() {
    if (engine::SceneObject* tracked = findActiveWithTag(world(), OwerTag)) Owner = tracked;
    if (Owner && CanStartCreatingObjectsAtStart) StartCreatingObjects();
}

void ObjectCreatorOnScene::StartCreatingObjects() {
    for (int32_t i = 0; i < CreateObjectsOnStartCount; ++i) CreateObject();
    if (TimeDifferenceBetweenEachCreation == 0.0f) {
        callLater("CreateObject", startAtCreationTime);
    } else if (TimeDifferenceBetweenEachCreation > kShortestInterval) {
        callEvery("CreateObject", startAtCreationTime, TimeDifferenceBetweenEachCreation);
    }
}

void ObjectCreatorOnScene::CreateObject() {
    // Slow motion and fast motion make nothing, so a stunt replay builds no track.
    if (world().time().timeScale != 1.0f || stopCreating || stopCreatingSortByWorld) return;
    if (!ownerInReach()) return;
    engine::SceneObject* made = GetObjectFromPool();
    if (made == nullptr) return;
    made->setActive(true);
    place(*made);
    made->setName(object().name() + "_" + std::to_string(CreatedObjCount));
}

bool ObjectCreatorOnScene::ownerInReach() const {
    const engine::SceneObject* tracked = Owner.get();
    const engine::Transform* parent = transform().parent();
    switch (currentSelection) {
        case ReferencePoint::EndObjectPosition: {
            if (tracked == nullptr) return false;
            const engine::Vec3 from =
                parent != nullptr ? parent->worldPosition() : transform().worldPosition();
            return glm::distance(from, tracked->transform().worldPosition()) <=
                   DistanceToStopCreating;
        }
        case ReferencePoint::lastObjectPostion:
            if (tracked == nullptr) return false;
            return glm::distance(TargetPoint, tracked->transform().worldPosition()) <=
                   DistanceToStopCreating;
        case ReferencePoint::FromPlayer:
            return true;
    }
    return true;
}

void ObjectCreatorOnScene::place(engine::SceneObject& made) {
    const engine::Vec3 jitter = GetRandomizeValues();
    const engine::Vec3 offset{OffsetPosition_X, OffsetPosition_Y, OffsetPosition_Z};
    switch (currentSelection) {
        case ReferencePoint::lastObjectPostion:
            TargetPoint =
                transform().worldPosition() + offset * static_cast<float>(lastObjectCount) + jitter;
            ++lastObjectCount;
            made.transform().setWorldPosition(TargetPoint);
            made.sendMessage("Start");
            break;
        case ReferencePoint::FromPlayer:
            if (const engine::SceneObject* tracked = Owner.get()) {
                TargetPoint = tracked->transform().worldPosition() + offset + jitter;
            }
            made.transform().setWorldPosition(TargetPoint);
            break;
        case ReferencePoint::EndObjectPosition:
            TargetPoint = anchor().worldPosition() + jitter;
            made.transform().setWorldPosition(TargetPoint);
            if (const engine::SceneObject* end = endMarker(made)) {
                anchor().setWorldPosition(end->transform().worldPosition());
            }
            ++CreatedObjCount;
            break;
    }
}

engine::Transform& ObjectCreatorOnScene::anchor() {
    engine::Transform* parent = transform().parent();
    return parent != nullptr ? *parent : transform();
}

engine::SceneObject* ObjectCreatorOnScene::GetObjectFromPool() {
    engine::SceneObject* handed = nullptr;
    if (instantiationCount < static_cast<int32_t>(AllObjects.size())) {
        const engine::TemplateRef& asset = AllObjects[static_cast<size_t>(instantiationCount)];
        ++instantiationCount;
        if (asset) handed = engine::spawn(world(), asset);
        if (handed != nullptr) poolList.emplace_back(handed);
    } else {
        std::erase_if(poolList, [](const engine::Ref<engine::SceneObject>& copy) {
            return copy.get() == nullptr;
        });
        if (poolList.empty()) return nullptr;
        handed = poolList.front().get();
        poolList.erase(poolList.begin());
        poolList.emplace_back(handed);
    }
    if (handed != nullptr) handed->sendMessage("ChangeTextures");
    return handed;
}

engine::Vec3 ObjectCreatorOnScene::GetRandomizeValues() {
    engine::Random& random = world().random();
    const float x = random.range(RandomizeLastValueForX_negative, RandomizeLastValueForX_positive);
    const float y = random.range(RandomizeLastValueForY_negative, RandomizeLastValueForY_positive);
    const float z = random.range(RandomizeLastValueForZ_negative, RandomizeLastValueForZ_positive);
    return {x * static_cast<float>(X_multipler), y * static_cast<float>(Y_multipler),
            z * static_cast<float>(Z_multipler)};
}

void ObjectCreatorOnScene::randomizeList(std::vector<engine::TemplateRef>& list) {
    ZorHelper::randomizeList(list, world().random());
}

void ObjectCreatorOnScene::GameEnd(const Sender& /*sender*/) { stopCreating = true; }

// A revive puts the car back at its checkpoint, behind track already laid; the
// anchor stays ahead and goes on from where it was, so there is nothing to undo.
// Not subscribed to the bus for that reason.
void ObjectCreatorOnScene::PlayerRespawn(const Sender& /*sender*/) {}

void ObjectCreatorOnScene::validate(std::vector<std::string>& problems) const {
    if (AllObjects.empty()) problems.push_back("AllObjects is empty: the generator makes nothing");
    for (size_t i = 0; i < AllObjects.size(); ++i) {
        if (!AllObjects[i]) {
            problems.push_back("AllObjects[" + std::to_string(i) +
                               "] names no template: that turn makes nothing");
        }
    }
    const float interval = TimeDifferenceBetweenEachCreation;
    if (interval != 0.0f && !(interval > kShortestInterval)) {
        problems.push_back("TimeDifferenceBetweenEachCreation " + std::to_string(interval) +
                           " is neither 0 nor above 0.00001 s: nothing is made over time");
    }
    if (OwerTag.empty()) problems.push_back("OwerTag is empty: no tracked is ever found");
}
