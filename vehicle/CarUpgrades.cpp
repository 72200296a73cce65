/*
 * Reads four step counts from the saved progress when the car is created and scales the car's own
 * components by them. apply looks up each drive component and skips those the car lacks, so one
 * routine serves both kinds of car. It changes their current values in place, so it must run
 * before anything copies those values.
 */
#include "vehicle/CarUpgrades.h"

#include <algorithm>
#include <memory>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/Car.h"
#include "vehicle/CarCheckPoint.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"

namespace {
int32_t storedSteps(const engine::World& world, std::string_view item) {
    const int32_t steps = SavedProgress::readInt(world, SavedKeys::upgradeKey(item));
    // A stored count outside the range is pulled in: -2 counts as 0 and 9 as 5.
    return std::clamp(steps, 0, CarUpgrades::kMostSteps);
}

// Works on a copy, so the curve's other values pass through unchanged.
engine::FrictionCurve stiffer(engine::FrictionCurve curve, float factor) {
    curve.stiffness *= factor;
    return curve;
}
}  // namespace

void CarUpgrades::onCreate() {
    apply(storedSteps(world(), SavedKeys::EngineUpgrade),
          storedSteps(world(), SavedKeys::TopSpeedUpgrade),
          storedSteps(world(), SavedKeys::GripUpgrade),
          storedSteps(world(), SavedKeys::NitrousUpgrade));
}

void CarUpgrades::validate(std::vector<std::string>& problems) const {
    for (const std::unique_ptr<engine::Component>& part : object().components()) {
        // Reaching this component first means no checkpoint stands ahead of it, so the order is
        // right and the search ends.
        if (part.get() == this) return;
        if (dynamic_cast<const CarCheckPoint*>(part.get()) != nullptr) {
            problems.push_back("CarUpgrades must come before CarCheckPoint on the car");
            return;
        }
    }
}

// Call it once per car, as the factors compound: five engine steps give 1.3 times the torque, a
// second call 1.69 times.
void CarUpgrades::apply(int32_t engineSteps, int32_t topSpeedSteps, int32_t gripSteps,
                        int32_t nitrousSteps) {
    if (CarController* drive = object().component<CarController>()) {
        drive->m_FullTorqueOverAllWheels *= 1.0f + kTorquePerStep * static_cast<float>(engineSteps);
        drive->m_Topspeed *= 1.0f + kTopSpeedPerStep * static_cast<float>(topSpeedSteps);
        // Left untouched without grip steps, so an unupgraded car drives bit for bit
        // as the template says.
        if (gripSteps > 0) {
            const float grip = 1.0f + kGripPerStep * static_cast<float>(gripSteps);
            for (const engine::Ref<engine::WheelCollider>& slot : drive->m_WheelColliders) {
                engine::WheelCollider* wheel = slot.get();
                if (wheel == nullptr) continue;
                wheel->setForwardFriction(stiffer(wheel->forwardFriction(), grip));
                wheel->setSidewaysFriction(stiffer(wheel->sidewaysFriction(), grip));
            }
        }
    }
    // The tank grows by a fixed amount: five steps add 100 units, which doubles the default of
    // 100.
    if (CarUserControl* car = object().component<CarUserControl>())
        car->NitrousAmount += kNitrousPerStep * static_cast<float>(nitrousSteps);
    // The raycast car fills its tank to the brim whenever it is enabled, so a bigger
    // tank for it is a slower burn.
    if (Car* raycastCar = object().component<Car>())
        raycastCar->NitrousDecrement /=
            1.0f + kNitrousBurnPerStep * static_cast<float>(nitrousSteps);
}
