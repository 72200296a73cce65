/*
 * Gives game code access to saved progress without handling a missing store itself. Reads and
 * writes fetch the store through storeOf, which warns once when there is none; reads then return
 * the fallback and writes do nothing. The save notice takes the store directly to stay silent.
 */
#include "core/SavedProgress.h"

#include <spdlog/spdlog.h>

#include <atomic>

#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"

namespace SavedProgress {
namespace {

engine::SettingsStore* storeOf(const engine::World& world) {
    engine::SettingsStore* store = world.services().store;
    if (store == nullptr) {
        // A log line per read would flood a headless run; once is enough to notice.
        static std::atomic<bool> warned{false};
        // exchange sets the flag and returns its old value in one atomic step, so even with
        // several threads arriving together just one logs.
        if (!warned.exchange(true)) {
            spdlog::warn("no settings store: saved progress reads defaults and is not written");
        }
    }
    return store;
}

}  // namespace

int32_t readInt(const engine::World& world, std::string_view key, int32_t fallback) {
    const engine::SettingsStore* store = storeOf(world);
    return store != nullptr ? store->getInt(key, fallback) : fallback;
}

std::string readString(const engine::World& world, std::string_view key,
                       std::string_view fallback) {
    const engine::SettingsStore* store = storeOf(world);
    // Both branches yield an owned string, so the result does not depend on the fallback's
    // characters staying alive.
    return store != nullptr ? store->getString(key, fallback) : std::string(fallback);
}

void writeInt(engine::World& world, std::string_view key, int32_t value) {
    if (engine::SettingsStore* store = storeOf(world)) store->setInt(key, value);
}

void writeFloat(engine::World& world, std::string_view key, float value) {
    if (engine::SettingsStore* store = storeOf(world)) store->setFloat(key, value);
}

void writeString(engine::World& world, std::string_view key, std::string_view value) {
    if (engine::SettingsStore* store = storeOf(world)) store->setString(key, value);
}

void deleteAll(engine::World& world) {
    if (engine::SettingsStore* store = storeOf(world)) store->deleteAll();
}

std::string takeSaveNotice(engine::World& world) {
    // Asked every frame: a world without a store has nothing to tell, and no warning.
    engine::SettingsStore* store = world.services().store;
    // The store's call takes the notice, so a caller that drops the returned text may not get it
    // again.
    return store != nullptr ? store->takeNoticeForPlayer() : std::string();
}

}  // namespace SavedProgress
