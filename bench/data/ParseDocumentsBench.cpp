#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/DurvantDataLoader.h"
#include "data/XMLReader.h"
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

constexpr std::size_t kFourMegabytes = 4u << 20;

// A damaged or hostile document of 4 MB: one element holding as many attributes as fit.
std::string oneElementOfManyAttributes() {
    std::string text = "<config version=\"1\"><e";
    for (int i = 0; text.size() < kFourMegabytes - 20; ++i) text.append(" a").append(std::to_string(i)).append("=\"1\"");
    return text + "/></config>";
}

// A document of 4 MB of small elements, each with its text.
std::string manySmallElements() {
    std::string text = "<translations version=\"1\"><language id=\"en\">";
    for (int i = 0; text.size() < kFourMegabytes - 40; ++i) {
        const std::string key = std::to_string(i);
        text.append("<k").append(key).append("><![CDATA[x]]></k").append(key).append(">");
    }
    return text + "</language></translations>";
}

// What a 4 MB document costs the reader, accepted or refused at a limit.
void BM_ReadFourMegabyteDocument(benchmark::State& state) {
    const std::string text = state.range(0) == 0 ? oneElementOfManyAttributes() : manySmallElements();
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(QRT::XML::XMLReader().read(text));
        } catch (const QRT::XML::XMLError&) {
            // refused at a limit: the cost until then is what counts
        }
    }
    state.SetLabel(state.range(0) == 0 ? "one element of many attributes" : "many small elements");
}
BENCHMARK(BM_ReadFourMegabyteDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A per-frame getter by name.
void BM_GetterByName(benchmark::State& state) {
    DurvantDataLoader loader;
    loader.ParseConfigXML(readAsset("config.xml"), false);
    for (auto _ : state) benchmark::DoNotOptimize(loader.GetPowerUpsData("BonusMagnet", "end_min_spawn_distance"));
}
BENCHMARK(BM_GetterByName);

}  // namespace
