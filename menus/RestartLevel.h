#pragma once
// Marks a restart control of a level's panels. No behaviour of its own.

#include "engine/core/Behaviour.h"

class RestartLevel : public engine::Behaviour {};
