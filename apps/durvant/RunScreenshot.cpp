#include "RunScreenshot.h"

#include <fstream>

#include "BootRun.h"
#include "game/ui/pages/UIStartPage.h"
#include "game/run/DurvantTutorialManager.h"
#include "platform/codec/Png.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/GlBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr int kBootFrames = 600;  // the boot reaches the start page well before
constexpr int kPlayRetryFrames = 30;

bool onPage(const char* name) {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->ActivePageName() == name;
}

// Europe's card on the start page: a new profile's first Play, straight into the run.
void pressEuropePlay() {
    engine::GameObject* play = engine::findObject(UIStartPage::CardPlayPath(0));
    if (auto* button = play ? play->getComponent<UIButton>() : nullptr) button->onReleaseEvent.Invoke(button);
}

}  // namespace

bool runRunScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden) {
    engine::render::WindowSettings settings;
    settings.visible = !hidden;
    settings.vsync = false;
    auto window = engine::render::Window::open(settings);
    auto backend = window ? engine::render::GlBackend::create() : nullptr;
    if (!backend) {
        engine::logError("run screenshot: no window to draw ", file.string(), " in");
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
    // Play is ignored while the first road still loads: pressed again until the run's page shows.
    if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->SetTutorialActive(false);
    for (int frame = 0; frame < kBootFrames && !onPage("IngamePage"); ++frame) {
        if (frame % kPlayRetryFrames == 0) pressEuropePlay();
        step();
    }
    for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) step();
    const bool racing = onPage("IngamePage");
    const engine::codec::Bytes png = engine::codec::encodePng(renderer.screenshot());
    engine.removeSystem(renderer);
    if (!racing) {
        engine::logError("run screenshot: the run's page was not reached");
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) {
        engine::logError("run screenshot: cannot write ", file.string());
        return false;
    }
    engine::logInfo("run screenshot: ", file.string(), " after ", frames, " frames of the run");
    return true;
}
