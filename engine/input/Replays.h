#pragma once
// What the game may ask of the run's replays: to watch the run it has just finished
// again, and how a playback is going, for the HUD to show. The program's replay
// session answers; without one (tests, tools) there is nothing to watch.

namespace engine {

struct ReplayView {
    bool playing = false;  // a recorded run drives the game, not the player
    bool paused = false;
    int speed = 1;  // recorded frames per drawn frame
};

class Replays {
public:
    virtual ~Replays() = default;
    // The level run just recorded can be played again in place.
    virtual bool canWatchLastRun() const = 0;
    // Plays it from its start, on the progress the level opened with; the playback
    // keeps nothing, and the run ends where it ended.
    virtual void watchLastRun() = 0;
    virtual ReplayView view() const = 0;
};

}  // namespace engine
