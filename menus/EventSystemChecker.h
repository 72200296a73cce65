#pragma once
// Makes sure the scene's interface hears input: a scene built without an event
// system gets one, on an object named "EventSystem".

#include "engine/core/Behaviour.h"

class EventSystemChecker : public engine::Behaviour {
public:
    void onCreate() override;
};
