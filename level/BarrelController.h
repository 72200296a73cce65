#pragma once
// A breakable prop: a barrel, box, death barrel or bomb. It takes the name the crash
// detection knows it by, breaks (switches its broken pieces on and its whole self
// off) when the car hits it or when it is knocked into something faster than 2 m/s,
// and is put back whole by the checkpoint reset.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

class BarrelController : public engine::Behaviour {
public:
    static constexpr float kBreakingSpeed = 2.0f;  // metres per second, strictly above breaks

    void onCreate() override;
    void onCollisionEnter(const engine::Collision& hit) override;

    // Break: switch on every Activators entry, then switch off every Deactivators entry.
    void ProcessAction();
    // Whole again: the own collider on, every Deactivators entry on (the pieces stay).
    void OnCheckPointReset();

    std::vector<engine::Ref<engine::SceneObject>> Activators;    // the broken pieces
    std::vector<engine::Ref<engine::SceneObject>> Deactivators;  // the whole prop
    std::string ObjectName = "BreakableBox";
    engine::Ref<engine::Rigidbody> rigidBody;
};
