/*
 * Binds the game core's enum and behaviours to names in the type registry, so fields and methods
 * can be looked up by string. Each entry pairs a name with a member pointer: the compiler checks
 * the pointer but not the text, so renaming a member leaves its registered name as it was.
 */
#include "core/GameCoreTypes.h"

#include "core/CountDown.h"
#include "core/Gamecontroller.h"
#include "core/MainMenuMode.h"
#include "core/TotalCurrency.h"
#include "engine/core/RegistryBuilder.h"

void registerGameCoreTypes(engine::TypeRegistry& registry) {
    // These numbers repeat the enumerators' values in MainMenuMode.h; change both together.
    engine::registerEnum<MainMenuMode>(
        registry, {{"NormalMode", 0}, {"LevelMode", 1}, {"CarSelectionMode", 2}});

    // Player, SpawnPoint and CoinInGame are left out because the controller's own hooks fill them
    // at run time.
    engine::registerType<Gamecontroller>(registry, "Gamecontroller")
        .field("PlayerTemplates", &Gamecontroller::PlayerTemplates)
        .field("KillHeight", &Gamecontroller::KillHeight);

    engine::registerType<CountDown>(registry, "CountDown")
        .field("three", &CountDown::three)
        .field("two", &CountDown::two)
        .field("one", &CountDown::one)
        .field("go", &CountDown::go)
        .field("Hud", &CountDown::Hud)
        .field("CountDownparent", &CountDown::CountDownparent)
        .method("CounterChange", &CountDown::CounterChange)
        .method("StartUp", &CountDown::StartUp)
        .method("lateShowImage", &CountDown::lateShowImage);

    engine::registerType<TotalCurrency>(registry, "TotalCurrency")
        .field("TotalCurrencytext", &TotalCurrency::TotalCurrencytext)
        .field("totalCurrency", &TotalCurrency::totalCurrency)
        .method("AddCurrency", &TotalCurrency::AddCurrency)
        .method("SubtractCurrency", &TotalCurrency::SubtractCurrency)
        .method("UpdateCurrency", &TotalCurrency::UpdateCurrency)
        .method("ClearCurrency", &TotalCurrency::ClearCurrency);
}
