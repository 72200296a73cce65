// How the HUD, the cameras and the run report find the player's car: the car tagged
// "Player", whichever controller drives it, and held so that a destroyed car reads as
// none.

#include "VehicleWorld.h"
#include "vehicle/Car.h"
#include "vehicle/PlayerCar.h"

namespace vehicle_testing {
namespace {

// Builds small scenes of cars through carOf and checks which one findPlayerCar returns. Each piece
// is created in table order and may carry the tag, so tag, order and controller can be varied
// against each other. The other test keeps a PlayerCarRef to a car across its destruction.
class PlayerCarLookup : public VehicleWorld {
protected:
    enum class Kind { DriveModel, Raycast };
    ::PlayerCar* carOf(Kind kind, const char* name, bool tagged) {
        engine::SceneObject* object = world.createObject(name);
        if (tagged) object->setTag("Player");
        if (kind == Kind::Raycast) return object->addComponent<Car>();
        return object->addComponent<CarUserControl>();
    }
};

TEST_F(PlayerCarLookup, TheTaggedCarIsFoundWhicheverControllerDrivesIt) {
    struct Piece {
        Kind kind;
        const char* name;
        bool tagged;
    };
    struct Case {
        const char* scene;
        std::vector<Piece> pieces;
        const char* found;  // null: none
    };
    // The parked car is created first and still loses to the tagged one, so creation order does
    // not outrank the tag. The "Loose" case shows that a car without the tag is accepted when no
    // tagged car exists.
    const Case cases[] = {
        {"the drive-model car", {{Kind::DriveModel, "Car1", true}}, "Car1"},
        {"the raycast buggy", {{Kind::Raycast, "Car4", true}}, "Car4"},
        {"a parked car before the tagged buggy",
         {{Kind::DriveModel, "Parked", false}, {Kind::Raycast, "Car4", true}},
         "Car4"},
        {"a test scene with no tag", {{Kind::Raycast, "Loose", false}}, "Loose"},
        {"no car", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Without this, the car of an earlier case would still be there to be found, and "no car"
        // would fail.
        world.destroyAllObjects();
        for (const Piece& piece : c.pieces) carOf(piece.kind, piece.name, piece.tagged);
        ::PlayerCar* found = findPlayerCar(world);
        if (c.found == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->controls().object().name(), c.found);
        }
    }
}

TEST_F(PlayerCarLookup, AHeldCarReadsAsNoneOnceDestroyed) {
    PlayerCarRef held = carOf(Kind::Raycast, "Car4", true);
    ASSERT_TRUE(held);
    held->setLifeState(PlayerStates::Alive);
    EXPECT_EQ(held->lifeState(), PlayerStates::Alive);
    world.destroy(&held->controls().object());
    // The destroyed car gets one frame to go before the reference is read.
    frames(1);
    EXPECT_FALSE(held);
}

}  // namespace
}  // namespace vehicle_testing
