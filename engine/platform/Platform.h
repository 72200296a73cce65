#pragma once
// Services of the device the game runs on. For now: the request to end the
// program, which the main loop polls after each frame.

namespace engine {

class Platform {
public:
    // Asks the program to end after the current frame (the Back key's quit, the
    // SDK's exit flow). Cannot be withdrawn.
    void requestQuit() { quitWanted = true; }
    // Whether something asked the program to end.
    bool quitRequested() const { return quitWanted; }

private:
    bool quitWanted = false;
};

}  // namespace engine
