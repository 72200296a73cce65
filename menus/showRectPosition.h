#pragma once
// Marks an interface element whose place on screen a designer wanted to see. No behaviour of its
// own.

#include "engine/core/Behaviour.h"

class showRectPosition : public engine::Behaviour {};
