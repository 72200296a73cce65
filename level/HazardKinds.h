#pragma once
// What the game knows about each kind of hazard on a course. The car's crash
// detection recognises a hazard by the exact name of the object whose collider it
// touched (a BarrelController gives its object that name on creation), and the
// level-data checks use the same list to find hazards that could not react.

#include <string_view>

// What touching the hazard does to the car, beyond the hazard's own reaction.
enum class HazardTouch {
    Nothing,            // a plain barrel: it breaks and the car drives on
    PressesTheCarDown,  // a breakable box: a shove towards the ground and a short spin damping
    StopsTheCar,        // a danger zone: the car's controls are switched off
    BurnsOutTheWreck,   // a death barrel: a second crash report and the wreck drags to a halt
};

// Which component answers the contact on the hazard's own object.
enum class HazardReaction {
    None,              // nothing on the hazard reacts
    BarrelController,  // it breaks into its pieces
};

struct HazardKind {
    std::string_view name;   // the object's exact name
    std::string_view sound;  // single-shot clip played on contact; empty: none
    HazardTouch touch;
    bool crash;  // blows the car up
    HazardReaction reaction;
};

// The kind of hazard named `name` (exact); null for plain scenery.
const HazardKind* hazardKindNamed(std::string_view name);
