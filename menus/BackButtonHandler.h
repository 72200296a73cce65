#pragma once
// Marks the object that holds the menu's back handling. No behaviour of its own.

#include "engine/core/Behaviour.h"

class BackButtonHandler : public engine::Behaviour {};
