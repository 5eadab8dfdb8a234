#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/DurvantDataLoader.h"
#include "platform/engine/Log.h"

namespace {

std::string readAsset(const char* name) {
    std::ifstream file(std::string(DURVANT_ASSETS_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What the first use of the loader costs: both shipped documents parsed into a fresh loader.
void BM_ParseShippedDocuments(benchmark::State& state) {
    const std::string configuration = readAsset("config.xml");
    const std::string translations = readAsset("translations.xml");
    engine::setMinimumLogLevel(engine::LogLevel::Error);  // no advertising managers are registered here
    for (auto _ : state) {
        DurvantDataLoader loader;
        const bool parsed =
            loader.ParseConfigXML(configuration, false) && loader.ParseLocalizationXML(translations, false);
        if (!parsed) state.SkipWithError("a shipped document was refused");
        benchmark::DoNotOptimize(loader);
    }
}
BENCHMARK(BM_ParseShippedDocuments)->Unit(benchmark::kMillisecond);

// A per-frame getter by name.
void BM_GetterByName(benchmark::State& state) {
    DurvantDataLoader loader;
    loader.ParseConfigXML(readAsset("config.xml"), false);
    for (auto _ : state) benchmark::DoNotOptimize(loader.GetPowerUpsData("BonusMagnet", "end_min_spawn_distance"));
}
BENCHMARK(BM_GetterByName);

}  // namespace
