/*
 * Starts the game's boot and can step it without a window until the start page shows. startBoot
 * registers the boot scenes and loads the first at once; runHeadlessBoot calls it with a renderer
 * of its own attached, then steps the engine.
 */
#include "BootRun.h"

#include <chrono>
#include <cstdio>

#include "content/boot/BootScenes.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr const char* kStartPage = "StartPage";

bool OnStartPage() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->ActivePageName() == kStartPage;
}

}  // namespace

void startBoot(engine::Engine& engine) {
    RegisterBootScenes();
    engine.loadSceneNow(kBootScene);
}

bool runHeadlessBoot(engine::Engine& engine, int frameLimit) {
    using Clock = std::chrono::steady_clock;
    engine::render::RenderSystem renderer;
    engine.addSystem(renderer);
    const auto begin = Clock::now();
    startBoot(engine);
    int frames = 0;
    while (frames < frameLimit && !engine.quitRequested() && !OnStartPage()) {
        engine.step(1.0 / 60.0);
        ++frames;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    // The renderer is a local, so the engine has to let go of it before this function returns.
    engine.removeSystem(renderer);
    // Asked again because the page may open on the last allowed step, and a quit request also ends
    // the loop.
    const bool reached = OnStartPage();
    if (reached)
        std::printf("boot: reached %s after %d frames in %.1f ms\n", kStartPage, frames, ms);
    else
        std::printf("boot: %s not reached after %d frames (%.1f ms)\n", kStartPage, frames, ms);
    std::fflush(stdout);
    return reached;
}
