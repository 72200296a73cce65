// The settings store opened on a damaged file: the bytes become the store file in a
// folder of its own, the game opens it, reads and writes a key, and closes it. It
// must never crash, and the value written must be there when the store opens again,
// whatever the file held before: a store the game cannot use is moved aside.

#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzTarget.h"
#include "engine/storage/SettingsStore.h"
#include "support/TemporaryFolder.h"

namespace {

const std::filesystem::path& storeFolder() {
    static const testing_support::TemporaryFolder folder;
    static const std::filesystem::path store = folder / "store";
    return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    spdlog::set_level(spdlog::level::off);
    const std::filesystem::path& folder = storeFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "settings.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        auto store = engine::SettingsStore::open(file);
        const int32_t coins = store->getInt("TotalCurrency", 0);
        (void)store->getString("PlayerCar", "Buggy");
        (void)store->getFloat("MusicVolume", 1.0f);
        store->setInt("TotalCurrency", coins == 4321 ? 1234 : 4321);
        store->setString("Fuzz", "written");
        store->commit();
        if (!store->savesProgress()) return 0;
    }
    auto again = engine::SettingsStore::open(file);
    if (again->getString("Fuzz") != "written") __builtin_trap();
    return 0;
}
