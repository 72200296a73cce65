// Holders, placers and generators on small scenes built in the test, with templates
// made in memory: what ends up where, in which order, and when making stops.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ZorEvents.h"
#include "engine/core/CallList.h"
#include "engine/core/Template.h"
#include "level/CreateObject.h"
#include "level/LevelTypes.h"
#include "level/ObjectCreatorOnScene.h"
#include "level/ObjectPlacer.h"
#include "level/ObjectPlacerManual.h"
#include "level/ObjectsHolder.h"
#include "support/GameWorld.h"

namespace {

using engine::Vec3;

// The default root is a null value, which the write by key turns into an object; a root that
// already has children keeps them and gains the name. The finished document is shared as const, so
// copies made from one template cannot change each other's source.
engine::TemplateRef makeTemplate(const std::string& name, nlohmann::json root = {}) {
    root["name"] = name;
    auto asset = std::make_shared<engine::TemplateAsset>();
    asset->name = name;
    asset->file = name + ".json";
    asset->root = std::make_shared<const nlohmann::json>(std::move(root));
    return asset;
}

// A piece of track 10 m long: its "End" marker is where the next piece starts.
engine::TemplateRef trackPiece(const std::string& name) {
    return makeTemplate(name, {{"children", {{{"name", "End"}, {"position", {10, 0, 0}}}}}});
}

// Registers the level types once for each test and supplies builders for the scene objects. The
// templates A, B and C are made anew with every fixture, so a test can tell from an object's name
// which one it came from.
class Placement : public testing_support::GameWorld {
protected:
    Placement() {
        engine::registerCallListType(registry);
        registerLevelTypes(registry);
    }

    // An object with a component of type T, its fields set before its hooks run.
    template <class T, class SetUp>
    T& make(const std::string& name, const Vec3& position, SetUp&& setUp) {
        world.holdHooks();
        engine::SceneObject* made = world.createObject(name);
        // The position is set while hooks are still held, so a hook that makes something at its
        // own place already finds the right spot instead of the origin.
        made->transform().setWorldPosition(position);
        T* part = made->addComponent<T>();
        setUp(*made, *part);
        world.releaseHooks({made});
        return *part;
    }
    ObjectsHolder& holder(std::vector<engine::TemplateRef> templates, bool shuffled = false) {
        // The lambda captures the parameters by reference, which holds because make calls it
        // before returning.
        return make<ObjectsHolder>("Obstacles_Desert", {}, [&](auto&, ObjectsHolder& h) {
            h.Objects = std::move(templates);
            h.canRandomizeObjects = shuffled;
        });
    }
    // A bare tagged object with nothing on it that drives, so it stands where a test puts it until
    // the test moves it.
    engine::SceneObject& player(const Vec3& at) {
        engine::SceneObject* car = world.createObject("Car");
        car->setTag("Player");
        car->transform().setWorldPosition(at);
        return *car;
    }
    // An unset reference reads as "nothing", so tests can compare plain strings and a failure
    // prints which template was shown.
    static std::string nameOf(const engine::Ref<engine::SceneObject>& object) {
        return object ? object->name() : "nothing";
    }

    engine::TemplateRef a = makeTemplate("A");
    engine::TemplateRef b = makeTemplate("B");
    engine::TemplateRef c = makeTemplate("C");
};

// Five placers share one holder of three templates. The first three get new copies of A, B and C,
// the fourth takes over the first placer's A, and the fifth gets another new A.
TEST_F(Placement, AHolderServesItsTemplatesInTurnThenTakesItsFirstCopiesBack) {
    holder({a, b, c});
    std::vector<ObjectPlacer*> placers;
    for (int i = 0; i < 5; ++i) {
        placers.push_back(
            &make<ObjectPlacer>("Spot", {10.0f * i, 0.0f, 0.0f}, [](auto&, ObjectPlacer&) {}));
    }
    // createOnStart keeps its default here, and one frame is enough for every placer to have its
    // object.
    frames(1);
    std::vector<std::string> shown;
    for (ObjectPlacer* placer : placers) shown.push_back(nameOf(placer->createdObj));
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C", "A", "A"}));
    // The fourth placer took the first placer's copy; the fifth got a new one.
    EXPECT_EQ(placers[3]->createdObj.get(), placers[0]->createdObj.get());
    // The first placer still refers to the copy it lost, which is why its name reads A above, but
    // the object now hangs under the fourth placer and leaves this one without a child.
    EXPECT_EQ(placers[0]->transform().childCount(), 0);
    EXPECT_NE(placers[3]->createdObj.get(), placers[4]->createdObj.get());
    EXPECT_EQ(placers[3]->createdObj->transform().parent(), &placers[3]->transform());
}

TEST_F(Placement, AShuffledHolderPutsEveryTemplateEverywhereEquallyOften) {
    const std::vector<engine::TemplateRef> order{a, b, c};
    ObjectsHolder& shuffled = holder(order, true);
    constexpr int kRounds = 3000;
    std::map<std::pair<std::string, int>, int> seen;
    for (int round = 0; round < kRounds; ++round) {
        shuffled.object().setActive(false);
        // The list is put back in its first order while the holder is inactive, and activating it
        // shuffles again. Each round thus measures one shuffle from the same start; shuffling an
        // already shuffled list would even out a bias and hide it.
        shuffled.Objects = order;
        shuffled.object().setActive(true);
        for (int slot = 0; slot < 3; ++slot) ++seen[{shuffled.Objects[slot]->name, slot}];
    }
    for (const std::string name : {"A", "B", "C"}) {
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(name + " at " + std::to_string(slot));
            // A third of the rounds each, within about five standard deviations.
            const int count = seen[std::make_pair(name, slot)];
            // Each count has a mean of 1000 and a deviation of the square root of 3000 * 1/3 *
            // 2/3, about 25.8, so 130 is five of them. A pairing that never came up reads as 0
            // from the map and fails here.
            EXPECT_NEAR(count, kRounds / 3, 130);
        }
    }
}

TEST_F(Placement, APlacerPutsItsObjectOnItsSpotTurnedAsItIsAndParksTheOldOneOnRebuild) {
    holder({a, b});
    ObjectPlacer& placer = make<ObjectPlacer>("Spot", {3.0f, 1.0f, 0.0f}, [](auto& spot, auto& p) {
        spot.transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
        p.createOnStart = false;
    });
    // With createOnStart off, a frame passes and the placer stays empty, so the object checked
    // below can only come from REBUILD.
    frames(1);
    EXPECT_FALSE(placer.createdObj);

    placer.REBUILD();
    // The plain pointer is kept because the second REBUILD changes createdObj. It stays usable
    // since the old object is parked, not destroyed.
    engine::SceneObject* first = placer.createdObj.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &placer.transform());
    EXPECT_NEAR(glm::distance(first->transform().worldPosition(), Vec3(3.0f, 1.0f, 0.0f)), 0.0f,
                1e-4f);
    EXPECT_NEAR(first->transform().eulerAngles().z, 30.0f, 1e-3f);

    placer.REBUILD();
    EXPECT_EQ(first->transform().parent(), nullptr);
    // The parked copy is detached first and then sits at -1000 on all three axes, out of the scene
    // but still alive for the holder to serve again.
    EXPECT_EQ(first->transform().worldPosition(), Vec3(-1000.0f));
    EXPECT_EQ(nameOf(placer.createdObj), "B");
}

TEST_F(Placement, AManualPlacerShowsAFreshCopyOfItsChosenTemplate) {
    struct Case {
        int index;
        const char* shown;
    };
    // Indexes 1 and 2 pick the second and third of three templates. Index 3 is one past the end
    // and -1 is below the start, and both leave the placer empty without an error.
    for (const Case& row : {Case{1, "B"}, Case{2, "C"}, Case{3, "nothing"}, Case{-1, "nothing"}}) {
        SCOPED_TRACE(row.index);
        ObjectsHolder& stock = holder({a, b, c});
        ObjectPlacerManual& placer =
            make<ObjectPlacerManual>("Spot", {0.0f, 2.0f, 0.0f},
                                     [&](auto&, auto& p) { p.ObjectHolderArrayIndex = row.index; });
        frames(1);
        EXPECT_EQ(nameOf(placer.createdObj), row.shown);
        // The copy never enters the holder's pool, so it cannot be taken from this placer to serve
        // another one.
        EXPECT_TRUE(stock.PoolObjects.empty());
        // Both objects go at once, so the next row's placer cannot meet the holder of this row.
        world.destroyNow(&stock.object());
        world.destroyNow(&placer.object());
    }
}

TEST_F(Placement, ARowGrowsUntilItsLastObjectIsOutOfReachAndResumesAsTheOwnerComes) {
    engine::SceneObject& car = player({0.0f, 0.0f, 0.0f});
    ObjectCreatorOnScene& row = make<ObjectCreatorOnScene>("Row", {}, [&](auto&, auto& g) {
        g.AllObjects = {a, b, c, makeTemplate("D")};
        // Objects stand 20 m apart and the reach is 45 m. With the car at 0, the object at 40 is
        // still within reach, so one more is made at 60; that one is beyond 45 and the row waits.
        g.OffsetPosition_Z = 20.0f;
        g.DistanceToStopCreating = 45.0f;
        g.CanStartCreatingObjectsAtStart = true;
        g.TimeDifferenceBetweenEachCreation = 0.5f;
    });
    // Positions are read in list order, so the expectations also check that a reused copy goes to
    // the back of the list.
    auto rowPositions = [&] {
        std::vector<float> z;
        for (const auto& copy : row.poolList) z.push_back(copy->transform().worldPosition().z);
        return z;
    };
    // 3 s: six timed calls; the one after the object at 60 m finds it out of reach.
    frames(90);
    EXPECT_EQ(rowPositions(), (std::vector<float>{0.0f, 20.0f, 40.0f, 60.0f}));
    EXPECT_EQ(row.lastObjectCount, 4);

    // From 40 the object at 60 is only 20 m away, so the row goes on: 80 is 40 m away and still
    // within reach, 100 is 60 m away and stops it again.
    car.transform().setWorldPosition({0.0f, 0.0f, 40.0f});
    frames(60);
    // No fifth copy: the oldest ones moved on, 0 to 80 and 20 to 100.
    EXPECT_EQ(row.instantiationCount, 4);
    EXPECT_EQ(rowPositions(), (std::vector<float>{40.0f, 60.0f, 80.0f, 100.0f}));
}

TEST_F(Placement, TrackPiecesJoinEndToStartAheadOfTheCarAndStopWhenTheRunEnds) {
    player({0.0f, 0.0f, 0.0f});
    engine::SceneObject* anchor = world.createObject("Anchor");
    ObjectCreatorOnScene& track = make<ObjectCreatorOnScene>("Track", {}, [&](auto& self, auto& g) {
        // The generator hangs under the anchor, and the anchor is what advances: its x is where
        // the next piece will join. Two pieces of 10 m at the start take it from 0 to 20, a third
        // to 30.
        self.transform().setParent(&anchor->transform(), false);
        g.AllObjects = {trackPiece("Ramp"), trackPiece("Flat")};
        g.currentSelection = ReferencePoint::EndObjectPosition;
        // Far beyond the 30 m the track reaches here, so distance never stops it and the end of
        // the run is the only thing that can.
        g.DistanceToStopCreating = 1000.0f;
        g.CreateObjectsOnStartCount = 2;
        g.CanStartCreatingObjectsAtStart = true;
        g.startAtCreationTime = 1.0f;
        g.TimeDifferenceBetweenEachCreation = 1.0f;
    });
    frames(1);
    ASSERT_EQ(track.poolList.size(), 2u);
    EXPECT_EQ(track.poolList[0]->transform().worldPosition().x, 0.0f);
    EXPECT_EQ(track.poolList[1]->transform().worldPosition().x, 10.0f);
    EXPECT_EQ(anchor->transform().worldPosition().x, 20.0f);

    frames(30);  // one timed piece: the first copy moves to the front
    EXPECT_EQ(anchor->transform().worldPosition().x, 30.0f);
    EXPECT_EQ(track.poolList.back()->transform().worldPosition().x, 20.0f);

    ZorEvents::OnGameEnd.raise();
    // Three seconds at one piece a second would have taken the anchor well past 30 if making had
    // gone on.
    frames(90);
    EXPECT_TRUE(track.stopCreating);
    EXPECT_EQ(anchor->transform().worldPosition().x, 30.0f);
}

TEST_F(Placement, TimedCreationMakesNothingOutsideNormalSpeed) {
    player({0.0f, 0.0f, 0.0f});
    ObjectCreatorOnScene& around = make<ObjectCreatorOnScene>("Around", {}, [&](auto&, auto& g) {
        g.AllObjects = {a};
        g.currentSelection = ReferencePoint::FromPlayer;
        g.OffsetPosition_Y = 2.0f;
        g.CanStartCreatingObjectsAtStart = true;
        g.TimeDifferenceBetweenEachCreation = 0.5f;
    });
    // Sixty frames are 1 s of game time at half speed and 4 s at double speed, both longer than
    // the 0.5 s interval. The list stays empty because of the scale itself, not because the clock
    // is short; at 0 the clock does not move at all.
    for (const float scale : {0.5f, 2.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        world.setTimeScale(scale);
        frames(60);
        EXPECT_TRUE(around.poolList.empty());
    }
    world.setTimeScale(1.0f);
    frames(30);
    ASSERT_EQ(around.poolList.size(), 1u);
    // The player stands at the origin, so the copy's height of 2 is the Y offset alone.
    EXPECT_EQ(around.poolList[0]->transform().worldPosition(), Vec3(0.0f, 2.0f, 0.0f));
}

TEST_F(Placement, ACopierMakesItsTemplateWhereItStands) {
    make<CreateObject>("Maker", {4.0f, 5.0f, 6.0f}, [&](auto&, auto& m) {
        m.ShouldCreateObjectOnStart = true;
        m.templateObject = a;
    });
    frames(1);
    // The copy carries its template's name, so it can be found without a reference from the maker.
    engine::SceneObject* made = world.find("A");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().parent(), nullptr);
    EXPECT_EQ(made->transform().worldPosition(), Vec3(4.0f, 5.0f, 6.0f));
}

TEST_F(Placement, LevelDataFaultsAreNamed) {
    struct Case {
        const char* what;
        std::function<void(engine::SceneObject&)> add;
        const char* field;
    };
    const Case cases[] = {
        {"holder without templates", [](auto& o) { o.template addComponent<ObjectsHolder>(); },
         "Objects"},
        {"holder with a missing template",
         [](auto& o) { o.template addComponent<ObjectsHolder>()->Objects = {nullptr}; },
         "Objects[0]"},
        {"manual placer below the array",
         [](auto& o) {
             // The parameter's type is deduced, so the word template is needed for the angle
             // brackets after addComponent to be read as a template argument.
             o.template addComponent<ObjectPlacerManual>()->ObjectHolderArrayIndex = -2;
         },
         "ObjectHolderArrayIndex"},
        {"generator without templates",
         [](auto& o) { o.template addComponent<ObjectCreatorOnScene>(); }, "AllObjects"},
        {"generator with a tiny interval",
         [this](auto& o) {
             auto* g = o.template addComponent<ObjectCreatorOnScene>();
             // A valid template is given so that the interval is the only fault; an empty list
             // would add a second problem and break the count of one.
             g->AllObjects = {a};
             g->TimeDifferenceBetweenEachCreation = -1.0f;
         },
         "TimeDifferenceBetweenEachCreation"},
        {"copier without a template", [](auto& o) { o.template addComponent<CreateObject>(); },
         "templateObject"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // Hooks stay held for the whole check and the object is discarded without releasing them,
        // so a component with bad fields is validated but never started.
        world.holdHooks();
        engine::SceneObject* object = world.createObject("Faulty");
        row.add(*object);
        std::vector<std::string> problems;
        object->components().front()->validate(problems);
        // Exactly one problem is expected, and the assertion also guards the index on the next
        // line.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(row.field), std::string::npos) << problems[0];
        world.discardUnhooked({object});
    }
}

}  // namespace
