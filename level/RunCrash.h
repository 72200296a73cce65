#pragma once
// Ending the run from a level prop: the script call every crash listener knows
// ("crashCar": the HUD shows the fail panel, the car blows up), then the car
// marked dead. A prop that found no car still sends the call.

class PlayerCar;

inline constexpr const char* kCrashCarScript = "crashCar";

void crashTheRun(PlayerCar* car);
