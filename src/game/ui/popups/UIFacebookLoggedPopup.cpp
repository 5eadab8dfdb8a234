/*
 * Decides whether a logged-in player is due a reminder to invite friends, shows it and leads on to
 * the friends popup. CanBeShown compares the session, the stored date and the friend count with
 * thresholds from the data loader; showing the popup stores the date that the next check reads.
 * Accepting starts a routine that swaps this popup for the friends popup once the exit animations
 * are done.
 */
#include "game/ui/popups/UIFacebookLoggedPopup.h"

#include <chrono>

#include "data/DurvantDataLoader.h"
#include "data/DurvantSessionsManager.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/ui/popups/PopupSteps.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr int kInviteTab = 0;  // the friends popup's Invite tab

int FriendsCount() {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    return facebook ? static_cast<int>(facebook->FriendsDictionary().size()) : 0;
}

}  // namespace

// All four checks must pass unless force is set, and even then lastDayShown is reloaded and the
// results are logged. Without a loader the thresholds are 0, which still demands one whole day, a
// session longer than zero and one friend.
bool UIFacebookLoggedPopup::CanBeShown(bool force) {
    const DurvantSessionsManager* sessions = DurvantSessionsManager::Instance();
    const UtcDateTime begin = sessions ? sessions->GetCurrentSessionBegin() : UtcDateTime{};
    TimeSpan session{};
    if (sessions) sessions->GetSessionTimeSpan(session);
    lastDayShown = EncryptedPlayerPrefs::GetUtcDate(kLastDayShownKey);
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    const bool loggedCheck = facebook && facebook->IsLoggedIn();
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    const float days = loader ? loader->GetFacebookLoggedPopupData("days") : 0;
    const float minutes = loader ? loader->GetFacebookLoggedPopupData("minutes") : 0;
    const float friends = loader ? loader->GetFacebookLoggedPopupData("friends") : 0;
    // Truncates to whole days: 2 days and 23 hours count as 2. As the comparison below is strict,
    // a threshold of 2 needs at least 3.
    const auto daysSince = std::chrono::duration_cast<std::chrono::days>(begin - lastDayShown).count();
    const bool daysCheck = days < static_cast<float>(daysSince);
    // Fractions count here, so with a threshold of 10 a session of 10 minutes and 1 second passes.
    const bool minutesCheck = std::chrono::duration<double, std::ratio<60>>(session).count() > minutes;
    const bool friendsCheck = friends < static_cast<float>(FriendsCount());
    engine::logInfo("loggedCheck ", loggedCheck, " daysCheck ", daysCheck, " (", daysSince, " > ", days, ")",
                    " minutesCheck ", minutesCheck, " friendsCheck ", friendsCheck);
    return force || (loggedCheck && daysCheck && minutesCheck && friendsCheck);
}

void UIFacebookLoggedPopup::awake() {
    UIPopup::awake();
    // The target is matched by name, so the string has to follow any renaming of the handler.
    onShow.AddTarget(&gameObject(), "Signal_OnShow");
}

void UIFacebookLoggedPopup::onEnable() {
    UIPopup::onEnable();
    PopupSteps::SetKey(title, "invitefriends_reminder_title");
    PopupSteps::SetKey(description, "invitefriends_reminder_payoff");
    PopupSteps::SetKey(gettext, "facebook_login_popup_get");
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    SharedUI::SetText(quantity.get(), std::to_string(loader ? loader->GetInviteDiamondsReward() : 0));
    PopupSteps::SetKey(skipButtonText, "skip");
    PopupSteps::SetKey(inviteButtonText, "invite_button");
    // The button object is found as the parent of its caption, and Signal_OnShow later places the
    // icon beside it.
    engine::Transform* parent = inviteButtonText ? inviteButtonText->transform().parent() : nullptr;
    loginButton = parent ? &parent->gameObject() : nullptr;
}

void UIFacebookLoggedPopup::Signal_OnShow(UIPopup*) {
    // Stores the session's beginning, not the current time, to match what CanBeShown subtracts
    // from. Within the same session the difference is 0 days, so even a threshold of 0 blocks a
    // second unforced showing.
    if (const DurvantSessionsManager* sessions = DurvantSessionsManager::Instance())
        EncryptedPlayerPrefs::SetUtcDate(kLastDayShownKey, sessions->GetCurrentSessionBegin());
    PopupSteps::PlaceBesideButton(FBIcon.get(), loginButton.get());
}

void UIFacebookLoggedPopup::Signal_OnSkipRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
}

void UIFacebookLoggedPopup::OnBackButtonAction() { Signal_OnSkipRelease(nullptr); }

void UIFacebookLoggedPopup::Signal_OnInviteRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (UIRoot* root = UIRoot::Instance()) root->startRoutine(GoToFriendsPopup());
}

// The popup leaves the stack on the way, so the UI root runs the routine.
engine::Routine UIFacebookLoggedPopup::GoToFriendsPopup() {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    const std::string current = ui->ActivePageName();
    SharedUI::PageExiting(current, "FBFriendsPopup");
    // The popup stays on the stack until its exit animation has played; popping it earlier would
    // cut that short.
    co_await SharedUI::ExitAnimationsDone();
    ui->PopPopup();
    ui->PushPopup("FBFriendsPopup", true);
    SharedUI::PageChanged("FBFriendsPopup", current);
    // Sent only after the push, when the friends popup is expected in front; the tab travels as a
    // plain int.
    if (UIPopup* front = ui->FrontPopup()) engine::send(front->gameObject(), "GoToTab", kInviteTab);
}
