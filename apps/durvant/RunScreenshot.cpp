#include "RunScreenshot.h"

#include <fstream>

#include "BootRun.h"
#include "content/boot/BootStartPage.h"
#include "game/run/DurvantTutorialManager.h"
#include "platform/codec/Png.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/GlBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr int kBootFrames = 600;  // the boot reaches the start page well before
constexpr int kPlayRetryFrames = 30;

bool onPage(const char* name) {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->ActivePageName() == name;
}

// Boots the game in a window, runs `reach` (which steps with the function it is given) and
// writes the frame after it as PNG when `reach` says the picture is the one wanted.
template <class Reach>
bool shootGame(engine::Engine& engine, const std::filesystem::path& file, bool hidden, const char* what, Reach reach) {
    engine::render::WindowSettings settings;
    settings.visible = !hidden;
    settings.vsync = false;
    auto window = engine::render::Window::open(settings);
    auto backend = window ? engine::render::GlBackend::create() : nullptr;
    if (!backend) {
        engine::logError(what, ": no window to draw ", file.string(), " in");
        return false;
    }
    engine::render::RenderSystem renderer(std::move(backend));
    engine.addSystem(renderer);
    auto step = [&] {
        window->pollEvents(engine);
        engine.step(1.0 / 60.0);
        window->swap();
    };
    startBoot(engine);
    for (int frame = 0; frame < kBootFrames && !onPage("StartPage"); ++frame) step();
    const bool reached = reach(step);
    const engine::codec::Bytes png = engine::codec::encodePng(renderer.screenshot());
    engine.removeSystem(renderer);
    if (!reached) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) {
        engine::logError(what, ": cannot write ", file.string());
        return false;
    }
    engine::logInfo(what, ": ", file.string());
    return true;
}

}  // namespace

bool runRunScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden) {
    return shootGame(engine, file, hidden, "run screenshot", [&](auto& step) {
        // Play is ignored while the first road still loads: pressed again until the run's page shows.
        BootStartPage* start = engine::find<BootStartPage>();
        if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->SetTutorialActive(false);
        for (int frame = 0; start && frame < kBootFrames && !onPage("IngamePage"); ++frame) {
            if (frame % kPlayRetryFrames == 0) engine::send(start->gameObject(), "OnPlay");
            step();
        }
        for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) step();
        if (onPage("IngamePage")) return true;
        engine::logError("run screenshot: the run's page was not reached");
        return false;
    });
}

bool runPageScreenshot(engine::Engine& engine, const std::string& page, int frames, const std::filesystem::path& file,
                       bool hidden) {
    return shootGame(engine, file, hidden, "page screenshot", [&](auto& step) {
        UIManager* ui = UIManager::Instance();
        if (!ui || !onPage("StartPage")) {
            engine::logError("page screenshot: the start page was not reached");
            return false;
        }
        ui->GoToPage(page);
        for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) step();
        if (onPage(page.c_str())) return true;
        engine::logError("page screenshot: the page ", page, " was not reached");
        return false;
    });
}
