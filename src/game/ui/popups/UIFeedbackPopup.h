#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UITextField;

// A notice with a title, a text, an OK and a share button that posts to the social network,
// logging the player in first when needed; a post, sent or failed, greys the share button.
class UIFeedbackPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnResumeButtonRelease", &UIFeedbackPopup::Signal_OnResumeButtonRelease);
        c.message("Signal_OnShareButtonRelease", &UIFeedbackPopup::Signal_OnShareButtonRelease);
        c.message("OnBackButtonAction", &UIFeedbackPopup::OnBackButtonAction);
        c.reference(&UIFeedbackPopup::facebookIcon);
        c.reference(&UIFeedbackPopup::shareIcon);
        c.reference(&UIFeedbackPopup::descriptionText);
        c.reference(&UIFeedbackPopup::titleText);
        c.reference(&UIFeedbackPopup::okButtonText);
    }

    // Scene data.
    engine::Ref<engine::GameObject> facebookIcon, shareIcon;
    engine::Ref<UITextField> descriptionText, titleText, okButtonText;

    void SetPopupText(std::string_view title, std::string_view description);
    void SetButtonIcons(bool shareShown, bool socialIconShown);
    UIButton* ShareButton() const { return shareButton.get(); }

    void awake() override;
    void onEnable() override;

private:
    void Signal_OnResumeButtonRelease(UIButton* button);
    void Signal_OnShareButtonRelease(UIButton* button);
    void OnBackButtonAction();
    void PostShare();

    engine::Ref<UIButton> shareButton;  // "content/ShareButton"
};
