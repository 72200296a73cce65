#pragma once
// The advisory lock that tells two copies of the game on one data folder apart: the
// first holds it for its whole run, a second sees it taken and must not save, or each
// would write its own purse over the other's.

#include <filesystem>

namespace engine {

class StoreLock {
public:
    enum class State {
        kHeld,         // this process holds it
        kHeldByOther,  // another process holds it
        kUnavailable,  // the lock file cannot be made (a full or read-only folder)
    };

    // Tries to take the lock on `path` (created if missing) without waiting.
    explicit StoreLock(const std::filesystem::path& path);
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    // Lets go: closing the file gives the lock back (so does the process ending).
    ~StoreLock();

    State state() const { return lockState; }

private:
    int descriptor = -1;
    State lockState = State::kUnavailable;
};

}  // namespace engine
