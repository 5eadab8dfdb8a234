#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

void setIntOfAKnownName(benchmark::State& state) {
    fillStore();
    int value = 0;
    for (auto _ : state) EncryptedPlayerPrefs::SetInt("Car_100_acc", ++value);
}
BENCHMARK(setIntOfAKnownName);

void getStringOfThirtyTwoCharacters(benchmark::State& state) {
    fillStore();
    EncryptedPlayerPrefs::SetString("guest_login", std::string(32, 'g'));
    for (auto _ : state) benchmark::DoNotOptimize(EncryptedPlayerPrefs::GetString("guest_login"));
}
BENCHMARK(getStringOfThirtyTwoCharacters);

}  // namespace
