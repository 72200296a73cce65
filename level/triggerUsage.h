#pragma once
// An example listener for TriggerNotifer: it hears every entry and does nothing,
// a starting point for a prop that reacts to what drives through its trigger.

#include <string>

#include "engine/core/Behaviour.h"

class triggerUsage : public engine::Behaviour {
public:
    void listener(const std::string& /*tagName*/) {}
};
