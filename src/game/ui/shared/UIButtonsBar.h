#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class UIButton;
class UIManager;
class UITextField;

// The bottom buttons bar "ButtonsBar" of the off-run pages: rankings, prize wheel, friends,
// special vehicles, locations and garage, and two web-only buttons. It shows the spin and friend
// badges, grows a button under the mouse and makes every page change with the page transitions.
class UIButtonsBar : public engine::Component {
public:
    static constexpr int kMaxButtons = 8;
    static constexpr float kOverScale = 1.1f;

    static void describe(auto& c) {
        c.message("OnShowButtonsBar", &UIButtonsBar::OnShowButtonsBar);
        c.message("RefreshSpinWheelButton", &UIButtonsBar::RefreshSpinWheelButton);
        c.message("UpdateFacebookButtonText", &UIButtonsBar::UpdateFacebookButtonText);
        c.message("Signal_OnOver", &UIButtonsBar::Signal_OnOver);
        c.message("Signal_OnOut", &UIButtonsBar::Signal_OnOut);
        c.message("Signal_OnChangePage", &UIButtonsBar::Signal_OnChangePage);
        c.message("Signal_OnOptionsPage", &UIButtonsBar::Signal_OnOptionsPage);
        c.message("Signal_OnHelpPage", &UIButtonsBar::Signal_OnHelpPage);
        c.message("OnReset", &UIButtonsBar::OnReset);
        c.message("UpdateBarStatus", &UIButtonsBar::UpdateBarStatus);
    }

    // Scene data.
    engine::LayerMask uiLayersGarage = 0;  // culling mask of the UI camera
    engine::Ref<engine::GameObject> FBFriendsItem;

    void OnShowButtonsBar();
    void RefreshSpinWheelButton();
    void UpdateSpinWheelButton();
    void UpdateFacebookButtonText();
    void Signal_OnOver(UIButton* button);
    void Signal_OnOut(UIButton* button);
    void Signal_OnChangePage(UIButton* button);
    void Signal_OnOptionsPage(UIButton* button);
    void Signal_OnHelpPage(UIButton* button);
    // Every button back to scale 1 at its rest height.
    void OnReset();
    void UpdateBarStatus() { OnReset(); }
    // Scale 1, raised by selectedDeltaPos.
    void OnButtonActive(UIButton& button);
    void ShowLoadingPopup();
    void HideLoadingPopup();
    void SuccessCallback(bool success);

    int ButtonCount() const { return static_cast<int>(buttons.size()); }

    void awake() override;
    void onEnable() override;

private:
    engine::Routine GoToNextPage(std::string nextPage);
    void ChangePage(const std::string& buttonName);
    void LoginToSocialNetwork();
    void SetLabel(const char* path, const char* key);

    engine::Ref<engine::GameObject> SpinWheelItem, OptionsWebItem, HelpWebItem;
    engine::Ref<UITextField> tfLogin;
    engine::Ref<UIManager> uiManager;
    engine::Ref<engine::GameObject> interfaceSounds;
    std::array<float, kMaxButtons> buttonsStartYPosition{};
    std::vector<engine::Ref<UIButton>> buttons;
    float selectedDeltaPos = 0.15f;
};
