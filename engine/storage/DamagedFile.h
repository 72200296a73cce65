#pragma once
// Moving a damaged store file out of the way, kept for inspection or recovery.

#include <filesystem>

namespace engine {

// Renames `path` to `<path>.damaged-<n>` with the lowest free n (from 1), together with
// its SQLite side files (-wal, -shm, -journal), which belong to it and must not be replayed into
// a new file. Returns the new name. Throws std::runtime_error if it cannot be moved.
std::filesystem::path moveDamagedFileAside(const std::filesystem::path& path);

}  // namespace engine
