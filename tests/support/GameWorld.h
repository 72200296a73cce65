#pragma once
// The base of the game's headless test fixtures. Each area's fixture adds the systems
// and types its tests need; a fixture that plays the real game registers every type
// through the program's own list (app/Registration.h), so a type added to the game
// is known to the tests too.

#include <gtest/gtest.h>

#include "support/HeadlessWorld.h"

namespace testing_support {

class GameWorld : public ::testing::Test, public HeadlessWorld {};

}  // namespace testing_support
