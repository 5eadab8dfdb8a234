/*
 * Boots the game in a window with its own renderer, steps it until the start page is up, raises
 * the wheel popup, releases the spin and stores the last frame as PNG. A single lambda drives
 * every frame, and the waits count frames of 1/60 s, so the chosen frame doesn't depend on the
 * machine's speed. The renderer is a local the engine knows of, so each return after it was added
 * takes it out again first.
 */
#include "WheelScreenshot.h"

#include <fstream>

#include "BootRun.h"
#include "data/PlayerPersistentData.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "platform/codec/Png.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/GlBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr int kBootFrames = 600;  // the boot reaches the start page well before
constexpr int kRiseFrames = 60;   // the popup has risen

// Gives empty text without a UI manager or an open popup, so the caller can compare names without
// null checks.
std::string FrontPopup() {
    const UIManager* ui = UIManager::Instance();
    const UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    return front ? front->gameObject().name() : std::string();
}

}  // namespace

bool runWheelScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden) {
    engine::render::WindowSettings settings;
    settings.visible = !hidden;
    settings.vsync = false;
    auto window = engine::render::Window::open(settings);
    // Without a window the backend stays null as well, so the one test below covers both failures.
    auto backend = window ? engine::render::GlBackend::create() : nullptr;
    if (!backend) {
        engine::logError("wheel screenshot: no window to draw ", file.string(), " in");
        return false;
    }
    engine::render::RenderSystem renderer(std::move(backend));
    engine.addSystem(renderer);
    // Input is read before the step that uses it, and the swap comes after the step.
    auto step = [&] {
        window->pollEvents(engine);
        engine.step(1.0 / 60.0);
        window->swap();
    };
    startBoot(engine);
    // When the start page never shows, the loop ends after 600 frames and the popup check below
    // reports the failure.
    for (int frame = 0; frame < kBootFrames && !(UIManager::Instance() && UIManager::Instance()->ActivePageName() == "StartPage");
         ++frame)
        step();
    PlayerPersistentData::Instance().SetExtraSpin(PlayerPersistentData::Instance().ExtraSpin() + 1);
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->OpenPopup("WheelPopup");
    for (int frame = 0; frame < kRiseFrames; ++frame) step();
    UIWheelPopup* wheel = engine::find<UIWheelPopup>();
    if (!wheel || FrontPopup() != "WheelPopup") {
        engine::logError("wheel screenshot: the wheel did not come up");
        engine.removeSystem(renderer);
        return false;
    }
    if (frames > 0) wheel->Signal_OnSpinWheelRelease(nullptr);
    for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) step();
    const engine::codec::Bytes png = engine::codec::encodePng(renderer.screenshot());
    engine.removeSystem(renderer);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A file that didn't open or a write that failed shows only here, once the buffered bytes are
    // pushed out.
    if (!out.flush()) {
        engine::logError("wheel screenshot: cannot write ", file.string());
        return false;
    }
    engine::logInfo("wheel screenshot: ", file.string(), " after ", frames, " frames of the spin");
    return true;
}
