#include "PicturesTour.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "ScreenOpener.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kSettleFrames = 60;  // the slide-in and the fades are over well before
constexpr int kCloseFrames = 30;

void Steps(engine::Engine& engine, int frames) {
    for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) engine.step(kFrameSeconds);
}

// Until the page change or popup opening that the transition manager sequences has ended (ten
// seconds at most), then until the enter animations it started are over.
void Settle(engine::Engine& engine) {
    constexpr int kLongestTransitionFrames = 600;
    for (int frame = 0; frame < kLongestTransitionFrames && !engine.quitRequested(); ++frame) {
        const DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
        if (!transitions || !transitions->IsInTransition()) break;
        engine.step(kFrameSeconds);
    }
    Steps(engine, kSettleFrames);
}

// The tour jumps between pages without the page changes a player makes, which would leave the
// shared bars shown wherever the last change left them: each screen is drawn with them at rest, in.
void PutTheBarsIn() {
    if (UIManager* ui = UIManager::Instance())
        engine::broadcast(ui->gameObject(), "ResetEnterExitAnimation", UIEnterExitAnimations::AnimationType::EnterNavBar);
}

}  // namespace

bool RunPicturesTour(engine::Engine& engine, const std::set<std::string>& drawn,
                     const std::function<bool(const std::string&)>& draw) {
    const auto begin = std::chrono::steady_clock::now();
    const std::vector<std::string> names = ScreenNames();
    int pictured = 0;
    std::string failed;
    for (const std::string& name : names) {
        if (drawn.contains(name)) {
            ++pictured;
            continue;
        }
        BackToTheStartPage();
        Steps(engine, kCloseFrames);
        const bool opened = OpenScreen(name);
        Settle(engine);
        PutTheBarsIn();
        if (opened && ScreenShown(name) && draw(name)) {
            ++pictured;
        } else {
            engine::logWarning("tour: ", name, " did not show");
            failed += ' ';
            failed += name;
        }
    }
    BackToTheStartPage();
    Steps(engine, kCloseFrames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("tour: %d of %zu pages and popups drawn in %.1f s real, failed:%s\n", pictured, names.size(), seconds,
                failed.empty() ? " none" : failed.c_str());
    std::fflush(stdout);
    return pictured == static_cast<int>(names.size());
}
