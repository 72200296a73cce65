// What the settings store costs the frame: a read, a write, and the end-of-frame
// commit of 1 or 100 changed keys, on a real file in a temporary folder.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

namespace {

constexpr int kKeys = 400;  // about the progress of a player who has seen both worlds

// A store holding kKeys settings, in a folder removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "settings-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        store = engine::SettingsStore::open(folder / "settings.db");
        for (int i = 0; i < kKeys; ++i) keys.push_back("desert" + std::to_string(i));
        for (const auto& key : keys) store->setInt(key, 1);
        store->commit();
    }
    ~BenchStore() {
        store.reset();
        std::filesystem::remove_all(folder);
    }
    engine::SettingsStore& get() { return *store; }
    const std::string& key(int i) const { return keys[static_cast<std::size_t>(i % kKeys)]; }

private:
    std::filesystem::path folder;
    std::unique_ptr<engine::SettingsStore> store;
    std::vector<std::string> keys;
};

void BM_ReadInt(benchmark::State& state) {
    BenchStore bench;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.get().getInt(bench.key(i++), 0));
    }
}
BENCHMARK(BM_ReadInt);

void BM_ReadString(benchmark::State& state) {
    BenchStore bench;
    bench.get().setString("LevelToLoad", "portarea07");
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.get().getString("LevelToLoad", "GamePlay"));
    }
}
BENCHMARK(BM_ReadString);

// A changed value each time, so every write is queued for the next commit.
void BM_WriteInt(benchmark::State& state) {
    BenchStore bench;
    int32_t value = 2;
    int i = 0;
    for (auto _ : state) {
        bench.get().setInt(bench.key(i++), value++);
    }
}
BENCHMARK(BM_WriteInt);

// The end of a frame in which `changes` keys were written: the writes and the commit.
void BM_CommitFrame(benchmark::State& state) {
    BenchStore bench;
    const int changes = static_cast<int>(state.range(0));
    int32_t value = 2;
    for (auto _ : state) {
        for (int i = 0; i < changes; ++i) bench.get().setInt(bench.key(i), value);
        ++value;
        bench.get().commit();
    }
    state.SetItemsProcessed(state.iterations() * changes);
}
BENCHMARK(BM_CommitFrame)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CommitWithNothingChanged(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) bench.get().commit();
}
BENCHMARK(BM_CommitWithNothingChanged);

}  // namespace
