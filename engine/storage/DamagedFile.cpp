/*
 * Finds the first numbered name that is free beside a damaged store, then renames the store and
 * its side files to it, one by one.
 */
#include "engine/storage/DamagedFile.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

namespace {

constexpr int kMostDamagedCopies = 1000;

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// Looks at the entry itself without following links, so a dangling symlink still counts as taken.
bool isTaken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace

std::filesystem::path moveDamagedFileAside(const std::filesystem::path& path) {
    for (int number = 1; number <= kMostDamagedCopies; ++number) {
        const std::filesystem::path aside = withSuffix(path, ".damaged-" + std::to_string(number));
        // A leftover log alone also rules a number out: with only `.damaged-1-wal` present, 2 is
        // used, so that log is neither replaced nor paired with another store.
        if (isTaken(aside) || isTaken(withSuffix(aside, "-wal")) ||
            isTaken(withSuffix(aside, "-journal")))
            continue;

        // The main file may be absent; its side files still move.
        if (isTaken(path)) std::filesystem::rename(path, aside);
        for (const char* sideFile : {"-wal", "-shm", "-journal"}) {
            if (isTaken(withSuffix(path, sideFile))) {
                std::filesystem::rename(withSuffix(path, sideFile), withSuffix(aside, sideFile));
            }
        }
        return aside;
    }
    throw std::runtime_error("too many damaged copies beside " + path.string() +
                             "; remove some to let the game start a new store");
}

}  // namespace engine
