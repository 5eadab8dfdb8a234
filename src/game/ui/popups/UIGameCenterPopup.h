#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

// A chooser between the platform's leaderboards and achievements (none on this platform: both
// buttons only log), and a close button.
class UIGameCenterPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnLeaderboardRelease", &UIGameCenterPopup::Signal_OnLeaderboardRelease);
        c.message("Signal_OnAchievementsRelease", &UIGameCenterPopup::Signal_OnAchievementsRelease);
        c.message("Signal_OnCloseRelease", &UIGameCenterPopup::Signal_OnCloseRelease);
    }

    // The buttons' labels: "ranking", "achievements" and "close".
    void onEnable() override;

private:
    void Signal_OnLeaderboardRelease(UIButton* button);
    void Signal_OnAchievementsRelease(UIButton* button);
    void Signal_OnCloseRelease(UIButton* button);
    void Click();

    engine::Ref<engine::GameObject> interfaceSounds;
};
