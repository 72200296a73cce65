/*
 * Binds the placement behaviours to the string names under which scene files and by-name calls
 * reach them. The public function registers the holder, both placers and the copier itself and
 * passes the same registry to a local helper for the generator, whose field list is by far the
 * longest. Each entry pairs a string with a member pointer, and the two are independent: renaming
 * a C++ member leaves the registered name as it was, while changing a string cuts off the data
 * that uses it.
 */
#include "level/PlacementTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "level/CreateObject.h"
#include "level/ObjectCreatorOnScene.h"
#include "level/ObjectPlacer.h"
#include "level/ObjectPlacerManual.h"
#include "level/ObjectsHolder.h"

namespace {

// Registers the generator and the enum of its reference points. The strings keep the spelling of
// the members, odd ones such as "OwerTag" included, because data has to match them letter for
// letter.
void registerGenerator(engine::TypeRegistry& registry) {
    using Creator = ObjectCreatorOnScene;
    // Each name is tied to an explicit number, so "FromPlayer" is 1 wherever it stands in this
    // list. The numbers have to agree with the enumerators of ReferencePoint.
    engine::registerEnum<ReferencePoint>(
        registry, {{"lastObjectPostion", 0}, {"FromPlayer", 1}, {"EndObjectPosition", 2}});
    // The two copy counts are registered with the range 0 to kMostCopies, while the other fields
    // carry no range here. Both share the one constant, so changing it moves both limits together.
    engine::registerType<Creator>(registry, "ObjectCreatorOnScene")
        .field("OwerTag", &Creator::OwerTag)
        .field("currentSelection", &Creator::currentSelection)
        .field("TargetPoint", &Creator::TargetPoint)
        .field("DistanceToStopCreating", &Creator::DistanceToStopCreating)
        .field("startAtCreationTime", &Creator::startAtCreationTime)
        .field("TimeDifferenceBetweenEachCreation", &Creator::TimeDifferenceBetweenEachCreation)
        .field("RandomizeLastValueForX_negative", &Creator::RandomizeLastValueForX_negative)
        .field("RandomizeLastValueForX_positive", &Creator::RandomizeLastValueForX_positive)
        .field("X_multipler", &Creator::X_multipler)
        .field("RandomizeLastValueForY_negative", &Creator::RandomizeLastValueForY_negative)
        .field("RandomizeLastValueForY_positive", &Creator::RandomizeLastValueForY_positive)
        .field("Y_multipler", &Creator::Y_multipler)
        .field("RandomizeLastValueForZ_negative", &Creator::RandomizeLastValueForZ_negative)
        .field("RandomizeLastValueForZ_positive", &Creator::RandomizeLastValueForZ_positive)
        .field("Z_multipler", &Creator::Z_multipler)
        .field("Owner", &Creator::Owner)
        .field("CanStartCreatingObjectsAtStart", &Creator::CanStartCreatingObjectsAtStart)
        .boundedField("CreateObjectsOnStartCount", &Creator::CreateObjectsOnStartCount, 0,
                      Creator::kMostCopies)
        .field("stopCreatingSortByWorld", &Creator::stopCreatingSortByWorld)
        .field("stopCreating", &Creator::stopCreating)
        .field("OffsetPosition_X", &Creator::OffsetPosition_X)
        .field("OffsetPosition_Y", &Creator::OffsetPosition_Y)
        .field("OffsetPosition_Z", &Creator::OffsetPosition_Z)
        .field("lastObjectCount", &Creator::lastObjectCount)
        .field("AllObjects", &Creator::AllObjects)
        .boundedField("instantiationCount", &Creator::instantiationCount, 0, Creator::kMostCopies)
        .method("StartCreatingObjects", &Creator::StartCreatingObjects)
        .method("CreateObject", &Creator::CreateObject);
}

}  // namespace

void registerPlacementTypes(engine::TypeRegistry& registry) {
    // Registered with fields only: no method of the holder can be called by name through this
    // entry.
    engine::registerType<ObjectsHolder>(registry, "ObjectsHolder")
        .field("canRandomizeObjects", &ObjectsHolder::canRandomizeObjects)
        .field("Objects", &ObjectsHolder::Objects)
        .field("generatedCount", &ObjectsHolder::generatedCount)
        .field("poolCount", &ObjectsHolder::poolCount);
    engine::registerType<ObjectPlacer>(registry, "ObjectPlacer")
        .field("holderName", &ObjectPlacer::holderName)
        .field("holderScript", &ObjectPlacer::holderScript)
        .field("createOnStart", &ObjectPlacer::createOnStart)
        .method("AssaginScript", &ObjectPlacer::AssaginScript)
        .method("CreateObject", &ObjectPlacer::CreateObject)
        .method("DestroyOBj", &ObjectPlacer::DestroyOBj)
        .method("REBUILD", &ObjectPlacer::REBUILD);
    // Offers the same four method names as ObjectPlacer, so a by-name call such as "REBUILD" fits
    // either placer. The fields differ: this one has an array index where the other has
    // createOnStart.
    engine::registerType<ObjectPlacerManual>(registry, "ObjectPlacerManual")
        .field("holderName", &ObjectPlacerManual::holderName)
        .field("ObjectHolderArrayIndex", &ObjectPlacerManual::ObjectHolderArrayIndex)
        .field("holderScript", &ObjectPlacerManual::holderScript)
        .method("AssaginScript", &ObjectPlacerManual::AssaginScript)
        .method("CreateObject", &ObjectPlacerManual::CreateObject)
        .method("DestroyOBj", &ObjectPlacerManual::DestroyOBj)
        .method("REBUILD", &ObjectPlacerManual::REBUILD);
    registerGenerator(registry);
    // "CreateObject" is a type name here but a method name on the generator and on both placers;
    // the copier's own method is "CreateSceneObject".
    engine::registerType<CreateObject>(registry, "CreateObject")
        .field("ShouldCreateObjectOnStart", &CreateObject::ShouldCreateObjectOnStart)
        .field("templateObject", &CreateObject::templateObject)
        .method("CreateSceneObject", &CreateObject::CreateSceneObject);
}
