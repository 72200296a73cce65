#pragma once
// Builds a course ahead of the player over time: a row of objects at a fixed step,
// copies around the player, or pieces of track laid end to start under a moving
// anchor (the generator's parent), each with a random jitter. It keeps one copy per
// template and hands them out in rotation, moving each to its new place. Creation
// stops for good when the run ends, so no track is built behind the scorecard.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

enum class ReferencePoint : int32_t {
    lastObjectPostion = 0,
    FromPlayer = 1,
    EndObjectPosition = 2
};

class ObjectCreatorOnScene : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    void StartCreatingObjects();
    void CreateObject();
    engine::SceneObject* GetObjectFromPool();
    engine::Vec3 GetRandomizeValues();
    void randomizeList(std::vector<engine::TemplateRef>& list);
    void GameEnd(const Sender& sender);
    void PlayerRespawn(const Sender& sender);

    std::string OwerTag = "Player";
    ReferencePoint currentSelection = ReferencePoint::lastObjectPostion;
    engine::Vec3 TargetPoint{0.0f};                  // world position of the last object, metres
    float DistanceToStopCreating = 0.0f;             // metres
    float startAtCreationTime = 0.0f;                // seconds
    float TimeDifferenceBetweenEachCreation = 1.0f;  // seconds
    float RandomizeLastValueForX_negative = 0.0f;    // metres
    float RandomizeLastValueForX_positive = 0.0f;
    int32_t X_multipler = 1;
    float RandomizeLastValueForY_negative = 0.0f;
    float RandomizeLastValueForY_positive = 0.0f;
    int32_t Y_multipler = 1;
    float RandomizeLastValueForZ_negative = 0.0f;
    float RandomizeLastValueForZ_positive = 0.0f;
    int32_t Z_multipler = 1;
    engine::Ref<engine::SceneObject> Owner;
    bool CanStartCreatingObjectsAtStart = false;
    int32_t CreateObjectsOnStartCount = 0;
    bool stopCreatingSortByWorld = false;
    bool stopCreating = false;
    float OffsetPosition_X = 0.0f;  // metres
    float OffsetPosition_Y = 0.0f;
    float OffsetPosition_Z = 0.0f;
    // Pieces of track joined by every generator since the program started.
    static inline int32_t CreatedObjCount = 0;
    int32_t lastObjectCount = 0;
    std::vector<engine::TemplateRef> AllObjects;
    std::vector<engine::Ref<engine::SceneObject>> poolList;  // oldest first
    int32_t instantiationCount = 0;
    // Pieces one generator may make; a scene asking for more is refused as it loads.
    static constexpr int32_t kMostCopies = 10000;

private:
    bool ownerInReach() const;
    void place(engine::SceneObject& made);
    // Where pieces of track are laid: the generator's parent, or itself without one.
    engine::Transform& anchor();
};
