#pragma once
// Reads and writes of the saved progress through the world's store. A world without
// a store (a test world, a tool) reads every key as its default and drops writes,
// with one warning per process.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace SavedProgress {

// The int under `key`, or `fallback` when missing, of another type, or without a store.
int32_t readInt(const engine::World& world, std::string_view key, int32_t fallback = 0);
// The string under `key`, or `fallback` when missing, of another type, or without a store.
std::string readString(const engine::World& world, std::string_view key,
                       std::string_view fallback = {});
// Each write replaces the key's value whatever its type; the next read sees it.
void writeInt(engine::World& world, std::string_view key, int32_t value);
void writeFloat(engine::World& world, std::string_view key, float value);
void writeString(engine::World& world, std::string_view key, std::string_view value);
// Erases every key.
void deleteAll(engine::World& world);
// The line to show the player when this run's progress is not being saved, the first
// time it is asked for after that happened; "" otherwise (and without a store).
std::string takeSaveNotice(engine::World& world);

}  // namespace SavedProgress
