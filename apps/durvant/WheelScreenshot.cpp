#include "WheelScreenshot.h"

#include "BootRun.h"
#include "ScreenshotWindow.h"
#include "data/PlayerPersistentData.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr int kBootFrames = 600;  // the boot reaches the start page well before
constexpr int kRiseFrames = 60;   // the popup has risen

std::string FrontPopup() {
    const UIManager* ui = UIManager::Instance();
    const UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    return front ? front->gameObject().name() : std::string();
}

}  // namespace

bool runWheelScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden) {
    ScreenshotWindow window(engine, "wheel screenshot", hidden);
    if (!window.Ready()) return false;
    auto step = [&] { window.Step(); };
    startBoot(engine);
    for (int frame = 0; frame < kBootFrames && !(UIManager::Instance() && UIManager::Instance()->ActivePageName() == "StartPage");
         ++frame)
        step();
    PlayerPersistentData::Instance().SetExtraSpin(PlayerPersistentData::Instance().ExtraSpin() + 1);
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->OpenPopup("WheelPopup");
    for (int frame = 0; frame < kRiseFrames; ++frame) step();
    UIWheelPopup* wheel = engine::find<UIWheelPopup>();
    if (!wheel || FrontPopup() != "WheelPopup") {
        engine::logError("wheel screenshot: the wheel did not come up");
        return false;
    }
    if (frames > 0) wheel->Signal_OnSpinWheelRelease(nullptr);
    for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) step();
    if (!window.Write(file)) return false;
    engine::logInfo("wheel screenshot: ", file.string(), " after ", frames, " frames of the spin");
    return true;
}
