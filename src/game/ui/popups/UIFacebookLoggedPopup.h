#pragma once

#include "core/DateTimeManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UITextField;

// The invite-friends reminder (object "FacebookLoggedPopup") that the login popup schedule opens
// for a logged-in player when CanBeShown allows: in a later session, more than a configured number
// of days after the last showing, a few minutes into the session and with enough friends. Its
// invite button leads to the friends popup's Invite tab.
class UIFacebookLoggedPopup : public UIPopup {
public:
    using Base = UIPopup;

    static constexpr std::string_view kLastDayShownKey = "ldks_pop";  // enciphered stored setting

    static void describe(auto& c) {
        c.message("Signal_OnShow", &UIFacebookLoggedPopup::Signal_OnShow);
        c.message("Signal_OnSkipRelease", &UIFacebookLoggedPopup::Signal_OnSkipRelease);
        c.message("Signal_OnInviteRelease", &UIFacebookLoggedPopup::Signal_OnInviteRelease);
        c.message("OnBackButtonAction", &UIFacebookLoggedPopup::OnBackButtonAction);
        c.reference(&UIFacebookLoggedPopup::title);
        c.reference(&UIFacebookLoggedPopup::description);
        c.reference(&UIFacebookLoggedPopup::gettext);
        c.reference(&UIFacebookLoggedPopup::quantity);
        c.reference(&UIFacebookLoggedPopup::skipButtonText);
        c.reference(&UIFacebookLoggedPopup::inviteButtonText);
        c.reference(&UIFacebookLoggedPopup::FBIcon);
    }

    // Scene data.
    engine::Ref<UITextField> title, description, gettext, quantity, skipButtonText, inviteButtonText;
    engine::Ref<engine::GameObject> FBIcon;

    // True when forced, else only when the reminder's four checks all hold.
    static bool CanBeShown(bool force);
    static UtcDateTime LastDayShown() { return lastDayShown; }

    void awake() override;
    void onEnable() override;

private:
    void Signal_OnShow(UIPopup* popup);
    void Signal_OnSkipRelease(UIButton* button);
    void Signal_OnInviteRelease(UIButton* button);
    void OnBackButtonAction();
    static engine::Routine GoToFriendsPopup();

    engine::Ref<engine::GameObject> loginButton;
    static inline UtcDateTime lastDayShown{};
};
