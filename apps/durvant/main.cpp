#include <cstdio>

#include "DemoScene.h"
#include "Options.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/settings/DataFolder.h"
#include "platform/settings/SettingsAutoSave.h"
#include "platform/web/CurrentWebClient.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "durvant: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }

    std::filesystem::path dataDir = options->dataDir.empty() ? engine::defaultDataFolder() : options->dataDir;
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    engine::setPersistentDataPath(dataDir);
    engine::installSettings(std::make_unique<engine::SettingsStore>(dataDir / "settings.db"));

    if (!options->headless) engine::audio::preferBackend(engine::audio::AudioBackend::OpenAl);
    engine::Engine engine;
    engine::audio::audioSystem();  // opens the sound output now, or says why there is none
    engine::SettingsAutoSave settingsAutoSave;
    engine.addSystem(settingsAutoSave);
    engine::web::WebPolling webPolling;
    engine.addSystem(webPolling);
    registerDemoScene();
    engine.loadSceneNow("demo");
    if (!options->headless) engine::logInfo("no window backend yet: running the headless demo");
    for (int i = 0; i < options->frames && !engine.quitRequested(); ++i) engine.step(1.0 / 60.0);
    engine.applicationPause(true);
    engine.applicationQuit();
    std::printf("%s\n", demoSummary().c_str());
    return 0;
}
