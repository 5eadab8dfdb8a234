#include "GarageScreenshot.h"

#include <fstream>

#include "BootRun.h"
#include "data/PlayerPersistentData.h"
#include "game/ui/root/UIRoot.h"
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
constexpr float kCoinsForTheUpgrade = 20000;
constexpr const char* kUpgradeButton =
    "UIManager/UI/GaragePage/LeftCenterAnchor/InfoPanel/StatsPanel/CarInfoItem1/GreenButtonSquare";

bool onPage(const char* name) {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->ActivePageName() == name;
}

bool writePng(engine::render::RenderSystem& renderer, const std::filesystem::path& file) {
    const engine::codec::Bytes png = engine::codec::encodePng(renderer.screenshot());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (out.flush()) return true;
    engine::logError("garage screenshot: cannot write ", file.string());
    return false;
}

}  // namespace

bool runGarageScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden) {
    engine::render::WindowSettings settings;
    settings.visible = !hidden;
    settings.vsync = false;
    auto window = engine::render::Window::open(settings);
    auto backend = window ? engine::render::GlBackend::create() : nullptr;
    if (!backend) {
        engine::logError("garage screenshot: no window to draw ", file.string(), " in");
        return false;
    }
    engine::render::RenderSystem renderer(std::move(backend));
    engine.addSystem(renderer);
    auto step = [&](int count) {
        for (int frame = 0; frame < count && !engine.quitRequested(); ++frame) {
            window->pollEvents(engine);
            engine.step(1.0 / 60.0);
            window->swap();
        }
    };
    startBoot(engine);
    for (int frame = 0; frame < kBootFrames && !onPage("StartPage"); ++frame) step(1);
    if (UIManager* ui = UIManager::Instance()) ui->GoToPage("GaragePage");
    step(frames);
    bool written = onPage("GaragePage") && writePng(renderer, file);
    if (written) {
        engine::GameObject* upgrade = engine.findObject(kUpgradeButton);
        auto* button = upgrade ? upgrade->getComponent<UIButton>() : nullptr;
        // Enough coins for the upgrade, shown before it is bought.
        PlayerPersistentData::Instance().SetCoins(kCoinsForTheUpgrade);
        if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
        if (button) button->onReleaseEvent.Invoke(button);
        step(30);
        std::filesystem::path upgraded = file;
        upgraded.replace_filename(file.stem().string() + "-upgraded" + file.extension().string());
        written = button && writePng(renderer, upgraded);
    }
    engine.removeSystem(renderer);
    if (!onPage("GaragePage")) engine::logError("garage screenshot: the garage was not reached");
    if (written) engine::logInfo("garage screenshot: ", file.string(), " after ", frames, " frames in the garage");
    return written;
}
