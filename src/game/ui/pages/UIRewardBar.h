#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class UIButton;

// The reward page's bottom bar, the UI root's child "RewarBottomBar", shown in the page's second
// step: Play goes on to the next run (the UI root's continue step: the garage, or the special
// vehicles after an unlock), the spin button opens the prize wheel over the page, the rankings
// button the rankings page (back to the page as a re-entry), the garage button the garage (the
// visit ends). The continue button does nothing.
//
// Children used by name: "BottomLeftAnchor/HallButton", "BottomLeftAnchor/SpinWheelButton" with
// its badge "Remaining/tfRemaining", "BottomLeftAnchor/btRankings".
class UIRewardBar : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("Singal_SpinButton", &UIRewardBar::Singal_SpinButton);
        c.message("Signal_OnRankingsRelease", &UIRewardBar::Signal_OnRankingsRelease);
        c.message("Signal_OnHallRelease", &UIRewardBar::Signal_OnHallRelease);
        c.message("Signal_OnPlayRelease", &UIRewardBar::Signal_OnPlayRelease);
        c.message("Signal_OnContinueRelease", &UIRewardBar::Signal_OnContinueRelease);
        c.message("OnSpacePressed", &UIRewardBar::OnSpacePressed);
    }

    static constexpr float kWheelItemRestY = 0.54f;

    // Scene data.
    engine::Ref<engine::GameObject> playButton, continueButton, continueButtonWeb;
    engine::Ref<engine::GameObject> RewardRankingItem, RewardWheelItem;

    // Play shown when false, continue shown when true.
    void ActivateContinueButton(bool activate);
    void RefreshSpinWheelButton();
    void UpdateSpinWheelButton();
    // The page's exit: the wheel item without its bounce, back at its rest height.
    void ResetWheelItem();

    void Singal_SpinButton(UIButton* button);
    void Signal_OnRankingsRelease(UIButton* button);
    void Signal_OnHallRelease(UIButton* button);
    void Signal_OnPlayRelease(UIButton* button);
    void Signal_OnContinueRelease(UIButton*) {}
    void OnSpacePressed() { Signal_OnPlayRelease(nullptr); }

    void awake() override;

private:
    void Click() const;
    engine::Routine ChangePage(std::string next, bool checkButtons);
};
