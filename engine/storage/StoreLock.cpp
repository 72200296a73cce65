/*
 * Tries for an exclusive flock without waiting and keeps the descriptor open while it is held,
 * since closing it gives the lock up.
 */
#include "engine/storage/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

StoreLock::StoreLock(const std::filesystem::path& path) {
    descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        lockState = State::kHeld;
        return;
    }
    // Read before close(), which may change errno.
    lockState = errno == EWOULDBLOCK ? State::kHeldByOther : State::kUnavailable;
    ::close(descriptor);
    descriptor = -1;
}

StoreLock::~StoreLock() {
    if (descriptor >= 0) ::close(descriptor);
}

}  // namespace engine
