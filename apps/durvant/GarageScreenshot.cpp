/*
 * Boots the game, brings it to the garage and writes one picture before and one after an upgrade
 * is bought. All frames go through a single ScreenshotWindow, which must be ready before the boot
 * starts. The order matters from there on, since the purchase works on the garage page that the
 * first picture has just shown.
 */
#include "GarageScreenshot.h"

#include "BootRun.h"
#include "ScreenshotWindow.h"
#include "data/PlayerPersistentData.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr int kBootFrames = 600;  // the boot reaches the start page well before
constexpr int kUpgradeFrames = 30;
constexpr float kCoinsForTheUpgrade = 20000;
constexpr const char* kUpgradeButton =
    "UIManager/UI/GaragePage/LeftCenterAnchor/InfoPanel/StatsPanel/CarInfoItem1/GreenButtonSquare";

// False as well while there is no UIManager, so the boot loop can ask from its first frame.
bool onPage(const char* name) {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->ActivePageName() == name;
}

// Buys one upgrade of the shown car with coins given for it, and writes FILE-upgraded.
bool WriteUpgraded(engine::Engine& engine, ScreenshotWindow& window, const std::filesystem::path& file) {
    engine::GameObject* upgrade = engine.findObject(kUpgradeButton);
    auto* button = upgrade ? upgrade->getComponent<UIButton>() : nullptr;
    if (!button) {
        engine::logError("garage screenshot: no upgrade button at ", kUpgradeButton);
        return false;
    }
    // The coins come before the press, so that the purchase finds them, and the currency display
    // is refreshed when a UI root exists.
    PlayerPersistentData::Instance().SetCoins(kCoinsForTheUpgrade);
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
    // The button's release event is raised directly, so no pointer position or hit test takes
    // part. The frames after it let the page show the result.
    button->onReleaseEvent.Invoke(button);
    for (int frame = 0; frame < kUpgradeFrames; ++frame) window.Step();
    // Only the last extension is split off and the folder is kept: shots/garage.png becomes
    // shots/garage-upgraded.png.
    std::filesystem::path upgraded = file;
    std::string name = file.stem().string();
    name += "-upgraded";
    name += file.extension().string();
    upgraded.replace_filename(name);
    return window.Write(upgraded);
}

}  // namespace

bool runGarageScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden) {
    ScreenshotWindow window(engine, "garage screenshot", hidden);
    if (!window.Ready()) return false;
    startBoot(engine);
    for (int frame = 0; frame < kBootFrames && !onPage("StartPage"); ++frame) window.Step();
    if (UIManager* ui = UIManager::Instance()) ui->GoToPage("GaragePage");
    for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) window.Step();
    // Asked after the garage frames and not right after GoToPage, which gives the page change time
    // to happen. A boot that ran out of its frames is judged here too.
    if (!onPage("GaragePage")) {
        engine::logError("garage screenshot: the garage was not reached");
        return false;
    }
    if (!window.Write(file) || !WriteUpgraded(engine, window, file)) return false;
    engine::logInfo("garage screenshot: ", file.string(), " after ", frames, " frames in the garage");
    return true;
}
