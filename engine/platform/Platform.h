#pragma once
// Services of the device the game runs on: the request to end the program, which
// the main loop polls after each frame, whether this is a developer's run, and the
// web pages the game's buttons open.

#include "engine/platform/Links.h"

namespace engine {

class Platform {
public:
    // Asks the program to end after the current frame (the Back key's quit, the
    // SDK's exit flow). Cannot be withdrawn.
    void requestQuit() { quitWanted = true; }
    // Whether something asked the program to end.
    bool quitRequested() const { return quitWanted; }

    // The developer keys (free coins, wiping the saved progress, sound tests) act
    // only in a run started as a developer's.
    void allowDeveloperKeys(bool allowed) { developerKeysAllowed = allowed; }
    bool developerKeys() const { return developerKeysAllowed; }

    Links links;

private:
    bool quitWanted = false;
    bool developerKeysAllowed = false;
};

}  // namespace engine
