/*
 * Times the settings store on real files: reading one integer, saving a hundred changed keys, and
 * saving one changed key among many. Each benchmark fills a store in its own scratch folder, and
 * the saves are measured in wall-clock time.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/settings/SettingsStore.h"

namespace {

// A fresh folder under the temp folder, removed on destruction.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "durvant-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer.
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void getInt(benchmark::State& state) {
    ScratchFolder folder;
    engine::SettingsStore store(folder.path() / "settings.db");
    for (int i = 0; i < 1000; ++i) store.setInt("key " + std::to_string(i), i);
    int sum = 0;
    for (auto _ : state) {
        sum += store.getInt("key 500");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(getInt);

void save100DirtyKeys(benchmark::State& state) {
    ScratchFolder folder;
    // Declared after the folder, so the store is destroyed before its directory is removed.
    engine::SettingsStore store(folder.path() / "settings.db");
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("key " + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        ++round;
        // The letter changes each round, so every key gets a new value: round 1 writes b, round 25
        // z, round 26 a.
        for (const std::string& key : keys) store.setString(key, std::string(64, 'a' + round % 26));
        if (!store.save()) state.SkipWithError("save failed");
    }
}
// Real time: a save that waits on the disk spends little CPU.
BENCHMARK(save100DirtyKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save a frame makes when a purchase or a reward changes a key.
void saveOneKey(benchmark::State& state) {
    ScratchFolder folder;
    engine::SettingsStore store(folder.path() / "settings.db");
    for (int i = 0; i < 200; ++i) store.setString("key " + std::to_string(i), std::string(64, 'k'));
    // Writes the 200 filler keys before timing starts, so that the timed saves follow a change to
    // one key only.
    if (!store.save()) state.SkipWithError("save failed");
    int round = 0;
    for (auto _ : state) {
        store.setInt("diamonds", ++round);
        if (!store.save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(saveOneKey)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
