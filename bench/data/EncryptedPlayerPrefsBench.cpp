/*
 * Times reads and writes of enciphered settings in a store filled with 200 entries, and counts the
 * heap allocations of a write. Each benchmark installs a fresh store first, so none sees another's
 * values.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "HeapCounter.h"
#include "data/EncryptedPlayerPrefs.h"
#include "platform/settings/CurrentSettings.h"

namespace {

// A profile-sized store: 200 enciphered keys, the one read among them.
void fillStore() {
    engine::installSettings(std::make_unique<engine::SettingsStore>());
    for (int i = 0; i < 200; ++i) EncryptedPlayerPrefs::SetInt("Car_" + std::to_string(i) + "_acc", i);
}

void getIntOfAKnownName(benchmark::State& state) {
    fillStore();
    int sum = 0;
    for (auto _ : state) {
        sum += EncryptedPlayerPrefs::GetInt("Car_100_acc");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(getIntOfAKnownName);

// Steady saves of a known key (an achievement's counter on each coin) count their allocations.
void setIntOfAKnownName(benchmark::State& state) {
    fillStore();
    int value = 0;
    // This save falls before the count starts, so the figure shows only the steady state.
    EncryptedPlayerPrefs::SetInt("Car_100_acc", value);
    // Unused in builds with the address sanitizer, where the counter below is left out.
    [[maybe_unused]] const std::uint64_t before = HeapAllocations();
    // The value changes with each pass, so no save repeats the stored one.
    for (auto _ : state) EncryptedPlayerPrefs::SetInt("Car_100_acc", ++value);
#ifndef __SANITIZE_ADDRESS__
    // The average per save: 3000 allocations over 1000 passes would show as 3.
    state.counters["allocs_per_set"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
#endif
}
BENCHMARK(setIntOfAKnownName);

void setFloatOfAKnownName(benchmark::State& state) {
    fillStore();
    float value = 0.f;
    EncryptedPlayerPrefs::SetFloat("Car_100_acc", value);
    [[maybe_unused]] const std::uint64_t before = HeapAllocations();
    for (auto _ : state) EncryptedPlayerPrefs::SetFloat("Car_100_acc", value += 1.f);
#ifndef __SANITIZE_ADDRESS__
    state.counters["allocs_per_set"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
#endif
}
BENCHMARK(setFloatOfAKnownName);

void getStringOfThirtyTwoCharacters(benchmark::State& state) {
    fillStore();
    // This key is not among the 200, so it is stored before the loop.
    EncryptedPlayerPrefs::SetString("guest_login", std::string(32, 'g'));
    for (auto _ : state) benchmark::DoNotOptimize(EncryptedPlayerPrefs::GetString("guest_login"));
}
BENCHMARK(getStringOfThirtyTwoCharacters);

}  // namespace
