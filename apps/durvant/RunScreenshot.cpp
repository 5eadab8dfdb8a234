/*
 * Boots the game into a screenshot window, steps it to a wanted page and writes one frame to a
 * file. Both entry points keep the same order: the window must be ready before the boot starts,
 * the start page must be active before it can be left, and the target page is checked once more
 * just before writing. The waiting loops give up after a fixed number of frames, so the page
 * checks behind them decide between success and failure.
 */
#include "RunScreenshot.h"

#include "BootRun.h"
#include "ScreenOpener.h"
#include "ScreenshotWindow.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/pages/UIStartPage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr int kBootFrames = 600;  // the boot reaches the start page well before
// Half a second of game time between two presses at 1/60 s a frame.
constexpr int kPlayRetryFrames = 30;

bool onPage(const char* name) {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->ActivePageName() == name;
}

// Europe's card on the start page: a new profile's first Play, straight into the run.
void pressEuropePlay() {
    // With no card or no button component there yet, nothing is pressed and a later retry looks it
    // up afresh.
    engine::GameObject* play = engine::findObject(UIStartPage::CardPlayPath(0));
    if (auto* button = play ? play->getComponent<UIButton>() : nullptr) button->onReleaseEvent.Invoke(button);
}

}  // namespace

bool runRunScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden) {
    ScreenshotWindow window(engine, "run screenshot", hidden);
    if (!window.Ready()) return false;
    auto step = [&] { window.Step(); };
    startBoot(engine);
    for (int frame = 0; frame < kBootFrames && !onPage("StartPage"); ++frame) step();
    // Play is ignored while the first road still loads: pressed again until the run's page shows.
    if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->SetTutorialActive(false);
    // Presses fall on frames 0, 30, 60 and so on up to 570, twenty at most. The loop ends once the
    // run's page is active, so no press follows it into the run.
    for (int frame = 0; frame < kBootFrames && !onPage("IngamePage"); ++frame) {
        if (frame % kPlayRetryFrames == 0) pressEuropePlay();
        step();
    }
    for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) step();
    // Asked after the drive, not before it: a run that has left its page within `frames` frames
    // fails as well.
    if (!onPage("IngamePage")) {
        engine::logError("run screenshot: the run's page was not reached");
        return false;
    }
    if (!window.Write(file)) return false;
    engine::logInfo("run screenshot: ", file.string(), " after ", frames, " frames of the run");
    return true;
}

bool runPageScreenshot(engine::Engine& engine, const std::string& page, int frames, const std::filesystem::path& file,
                       bool hidden) {
    ScreenshotWindow window(engine, "page screenshot", hidden);
    if (!window.Ready()) return false;
    startBoot(engine);
    for (int frame = 0; frame < kBootFrames && !onPage("StartPage"); ++frame) window.Step();
    UIManager* ui = UIManager::Instance();
    if (!ui || !onPage("StartPage")) {
        engine::logError("page screenshot: the start page was not reached");
        return false;
    }
    // The result is not needed here, as ScreenShown after the frames also catches a name that
    // could not be opened.
    OpenScreen(page);
    for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) window.Step();
    if (!ScreenShown(page)) {
        engine::logError("page screenshot: the page ", page, " was not reached");
        return false;
    }
    if (!window.Write(file)) return false;
    engine::logInfo("page screenshot: ", file.string(), " after ", frames, " frames on ", page);
    return true;
}
