/*
 * Keeps the hazard kinds in a constant table and finds one by a linear search on its name. The
 * pointer handed out leads into that table, so it stays valid throughout and is not the caller's
 * to free.
 */
#include "level/HazardKinds.h"

#include <array>

namespace {

constexpr std::array<HazardKind, 5> kHazardKinds{{
    {"DangerZone", "BombExplode", HazardTouch::StopsTheCar, true, HazardReaction::None},
    {"Barrel", "", HazardTouch::Nothing, false, HazardReaction::BarrelController},
    {"BreakableBox", "CrateBreak", HazardTouch::PressesTheCarDown, false,
     HazardReaction::BarrelController},
    {"DeathBarrel", "BombExplode", HazardTouch::BurnsOutTheWreck, true,
     HazardReaction::BarrelController},
    {"Bomb", "BombExplode", HazardTouch::Nothing, true, HazardReaction::BarrelController},
}};

}  // namespace

const HazardKind* hazardKindNamed(std::string_view name) {
    for (const HazardKind& kind : kHazardKinds) {
        // The match covers case and length: "barrel" or "Barrel 2" finds nothing.
        if (kind.name == name) return &kind;
    }
    return nullptr;
}
