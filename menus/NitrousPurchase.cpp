#include "menus/NitrousPurchase.h"

#include <algorithm>

#include "core/SceneQueries.h"
#include "core/TotalCurrency.h"
#include "engine/core/World.h"
#include "menus/ShopPurse.h"
#include "vehicle/Car.h"
#include "vehicle/CarUserControl.h"

void NitrousPurchase::OnButtonClick() {
    if (NitrousCost < TotalCurrency::getCurrencyCount(world())) {
        if (engine::Image* bar = NitrousFillImage.get())
            bar->setFillAmount(bar->fillAmount + kBarPerBuy);
        chargeCoins(world(), NitrousCost);
        refillTank();
    }
    showProgress();
}

void NitrousPurchase::showProgress() {
    const engine::Image* bar = NitrousFillImage.get();
    if (bar == nullptr || bar->fillAmount != 1.0f) return;
    if (engine::SceneObject* charged = FullyCharged.get()) charged->setActive(true);
}

// The raycast car when the level has one; otherwise the player's car, which is the
// one the shipped levels drive, so the coins always buy fuel for the car on the road.
void NitrousPurchase::refillTank() {
    if (Car* raycastCar = findInScene<Car>(world())) {
        raycastCar->NitrousAmount = kRefill;
        return;
    }
    if (CarUserControl* car = findInScene<CarUserControl>(world()))
        car->NitrousAmount = std::max(car->NitrousAmount, kRefill);
}
