#pragma once
// The interface root that stays for the whole run: the first one made survives
// scene loads, and a copy that comes with a later scene removes itself.

#include "engine/core/Behaviour.h"

namespace engine {
class World;
}

class UiScript : public engine::Behaviour {
public:
    // The live root of the world, or null.
    static UiScript* _instance(const engine::World& world);

    void onCreate() override;

private:
    bool isInstance = false;
};
