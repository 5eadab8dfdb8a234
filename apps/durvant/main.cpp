#include <cstdio>

#include "DemoScene.h"
#include "Options.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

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

    engine::Engine engine;
    registerDemoScene();
    engine.loadSceneNow("demo");
    if (!options->headless) engine::logInfo("no window backend yet: running the headless demo");
    for (int i = 0; i < options->frames && !engine.quitRequested(); ++i) engine.step(1.0 / 60.0);
    engine.applicationPause(true);
    engine.applicationQuit();
    std::printf("%s\n", demoSummary().c_str());
    return 0;
}
