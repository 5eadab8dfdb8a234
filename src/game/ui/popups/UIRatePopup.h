#pragma once

#include <string_view>

#include "platform/engine/Component.h"

class UIButton;

// The rate prompt, shown by GamePlayManager outside the popup stack: rate opens the game's store
// page (and it never asks again), cancel only closes it. Its texts: "rate_title", "rate_text", and
// "rate_button" and "later" on its buttons.
class UIRatePopup : public engine::Component {
public:
    static constexpr std::string_view kStorePage = "market://details?id=com.durvant.racer";

    static void describe(auto& c) {
        c.message("Signal_OnOkRelease", &UIRatePopup::Signal_OnOkRelease);
        c.message("Signal_OnCancelRelease", &UIRatePopup::Signal_OnCancelRelease);
        c.message("OnBackButtonAction", &UIRatePopup::OnBackButtonAction);
    }

    void Signal_OnOkRelease(UIButton* button);
    void Signal_OnCancelRelease(UIButton* button);
    void OnBackButtonAction();

    // Title, text and the two buttons' labels in the current language.
    void onEnable() override;
};
