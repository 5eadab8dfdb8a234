/*
 * Drives the start page: its labels and badges, the first entry after start-up and the way out to
 * other pages and popups. onEnable finds the managers and paints the news button, start writes the
 * labels and launches AnimationReset, and OnShow refreshes what may have changed since the last
 * visit. Buttons that lead to another page or popup go through StartNextPage into the routine
 * GoToNextPage, which waits for running animations before it switches. OnShow turns inputs off and
 * the transition manager's page-changed step turns them on, so a switch has to end with
 * OnPageChanged.
 */
#include "game/ui/pages/UIStartPage.h"

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "core/native/NativeCalls.h"
#include "data/ProgressionLink.h"
#include "game/ads/AdmobControl.h"
#include "game/ads/DurvantCoinsService.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/DurvantNewsIntegration.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/online/SocialLogin.h"
#include "game/progression/DurvantAchievements.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/pages/UITierItem.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/web/NetworkReachability.h"
#include "ui/framework/UIButtonsColorModified.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

namespace {

using AnimationType = UIEnterExitAnimations::AnimationType;
using engine::render::Color;

constexpr int kEndOfFramesBeforeEntry = 4;
const Color kDimmedIcon{1, 1, 1, 0.6f}, kDimmedOutline{0, 0, 0, 0.55f};
const Color kIcon{1, 1, 1, 1}, kOutline{0, 0, 0, 1};

// A name missing here is taken for a page and goes to GoToPage, so a new popup opened through
// StartNextPage has to be added.
bool IsPopupName(std::string_view name) {
    return name == "WheelPopup" || name == "OptionsPopup" || name == "FBFriendsPopup";
}

void SetColor(UITextField* field, Color color) {
    if (!field) return;
    field->color = color;
    field->ApplyParameters();
}

}  // namespace

// ---- Engine callbacks

void UIStartPage::FindManagers() {
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers")) {
        gameplayManager = managers->getComponent<DurvantGameplay>();
        environmentManager = managers->getComponent<DurvantEnvironment>();
    }
    interfaceSounds = engine::findWithTag("Sounds");
    uiManager = UIManager::Instance();
}

void UIStartPage::onEnable() {
    FindManagers();
    // The lookups are kept once a badge is found. They come before UpdateNewsfeedButton, which
    // colours the label and its outline through these fields.
    if (!newsBadge && NewsItem) {
        newsBadge = SharedUI::Child(*NewsItem, "Notification");
        newsIconText = SharedUI::ChildComponent<UITextField>(*NewsItem, "tfOptionsLabel");
        newsIconStroke = SharedUI::ChildComponent<UITextField>(*NewsItem, "tfOptionsLabel/stroke");
    }
    UpdateNewsfeedButton();
    if (UIRoot* root = UIRoot::Instance()) {
        root->ShowStartPageBG(false);
        root->ShowOffgameBG(false);  // the garage's location background would hide the road and the car
    }
    SharedUI::SetActive(NewsItem.get(), false);
    if (AdmobControl* ads = AdmobControl::s_Instance()) ads->ShowInterstitial();
}

void UIStartPage::start() {
    instance = this;
    InitTierScroller();
    // The scroller is set up at every start; the labels, the hidden bars and the entry
    // choreography follow only while firstTime is set, which is cleared below.
    if (!firstTime) return;
    LabelChild("AnchorBottomLeft/btFreeCoins/tfOptionsLabel", "btFreeCoins");
    if (NewsItem) SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*NewsItem, "tfOptionsLabel"), SharedUI::Translate("news"));
    LabelChild("AnchorBottomLeft/btOptions/tfOptionsLabel", "options");
    LabelChild("AnchorBottomLeft/btSpinWheel/tfOptionsLabel", "spin");
    tfLogin = SharedUI::ChildComponent<UITextField>(gameObject(), "AnchorBottomLeft/btFBLogin/tfOptionsLabel");
    UpdateFacebookButtonText(false);
    LabelChild("AnchorBottomRight/btRankings/tfOptionsLabel", "ranking");
    LabelChild("AnchorBottomRight/btMoreGames/tfOptionsLabel", "moregames");
    if (FBFriendsButton)
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*FBFriendsButton, "tfOptionsLabel"), SharedUI::Translate("friends"));
    SharedUI::SetActive(topBar.get(), false);
    SharedUI::SetActive(tavrixLogo.get(), false);
    firstTime = false;
    startRoutine("AnimationReset");
}

// The player car stays hidden behind the start page.
void UIStartPage::update() {
    if (engine::GameObject* player = engine::findWithTag("Player"))
        if (engine::GameObject* car = SharedUI::Child(*player, "PlayerCar"); car && car->activeSelf()) car->setActive(false);
    // Counts in unscaled time, so the notice goes away on time even when the game clock is slowed
    // or stopped. Zero or less means no notice is running.
    if (moreGamesNoticeLeft > 0) {
        moreGamesNoticeLeft -= engine::time().unscaledDeltaTime;
        if (moreGamesNoticeLeft <= 0) SharedUI::SetActive(moreGamesNotice.get(), false);
    }
}

void UIStartPage::onDestroy() {
    // Another page may have taken over instance in its own start; only the current holder clears
    // it.
    if (instance == this) instance = nullptr;
}

void UIStartPage::LabelChild(std::string_view path, std::string_view key) {
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), path), SharedUI::Translate(key));
}

// The start-up choreography: the bars reset out of sight, then the page's first entry.
engine::Routine UIStartPage::AnimationReset() {
    if (UIRoot* root = UIRoot::Instance()) root->ShowRewardBar(false, true);
    DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    if (transitions) transitions->OnResetStartPageNavBar(AnimationType::ExitNavBar);
    if (uiManager && uiManager->ActivePage())
        engine::broadcast(uiManager->ActivePage()->gameObject(), "ResetEnterExitAnimation", AnimationType::FadeOut);
    // The resets above get four frame ends to take effect before the entry begins. "init" then
    // fills the place of the previous page, as there is none.
    for (int frame = 0; frame < kEndOfFramesBeforeEntry; ++frame) co_await engine::endOfFrame();
    if (transitions) transitions->OnPageChanged("StartPage", "init");
}

// ---- Showing the page

void UIStartPage::OnShow(UIPage*) {
    UpdateTierScroller();
    const DurvantFacebookManager* social = DurvantFacebookManager::Instance();
    UIRoot* root = UIRoot::Instance();
    // While the Facebook start-up is running, the loading popup takes the place of the daily
    // bonus. HideLoadingPopup asks for the bonus after closing it, so the bonus comes later and is
    // not lost.
    if (social && social->IsInitInProgress()) ShowLoadingPopup();
    else if (root) root->ShowDailyBonusPopup();
    if (engine::web::isNetworkReachable())
        if (DurvantAchievements* achievements = DurvantAchievements::Instance()) achievements->CheckForAchievementsToSend();
    if (root) root->ShowPageBorders(false);
    UpdateFacebookButtonText(false);
    if (uiManager) uiManager->disableInputs = true;  // the transition's page-changed step switches them on
    for (const auto& web : {MoreGamesItemWeb, HighScoresItemWeb, HelpItemWeb}) SharedUI::SetActive(web.get(), false);
    RefreshSpinWheelButton();
    SharedUI::SetActive(NewsItem.get(), false);
    RefreshVideoButton(false);
}

engine::Routine UIStartPage::GoToNextPage(std::string nextPage, bool /*fadeOutBg*/, std::string prevPage) {
    DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    // While the transition manager blocks the buttons, a tap is dropped with no sound and no
    // switch.
    if (transitions && transitions->ButtonsCantWork()) co_return;
    SharedUI::PlayClick(interfaceSounds.get());
    // The exit is announced first, then the loop below checks the animation counter once a frame.
    // The switch waits for zero, or the old page would vanish in mid-animation; with nothing
    // animating it follows at once.
    if (transitions) transitions->OnPageExiting(prevPage, nextPage);
    while (UIEnterExitAnimations::ActiveAnimationsCounter() > 0) co_await engine::nextFrame();
    if (UIManager* ui = UIManager::Instance()) {
        if (IsPopupName(nextPage)) ui->PushPopup(nextPage, true);
        else ui->GoToPage(nextPage);
    }
    // New page first, then the old one, the reverse of OnPageExiting: opening the wheel from here
    // passes "WheelPopup", "StartPage".
    if (transitions) transitions->OnPageChanged(nextPage, prevPage);
    SharedUI::SetLastPageShown(prevPage);
}

// Copies the name into a string because the routine runs on over later frames, when the text
// behind the caller's view may be gone.
void UIStartPage::StartNextPage(std::string_view nextPage) {
    startRoutine(GoToNextPage(std::string(nextPage), false, "StartPage"), "GoToNextPage");
}

void UIStartPage::ShowLoadingPopup() {
    if (UIRoot* root = UIRoot::Instance()) root->ShowLoadingPopup();
}

// Also brings up the daily bonus that OnShow held back. To close the popup without the bonus, call
// the UI root directly, as Signal_OnInviteFBFriendsRelease does.
void UIStartPage::HideLoadingPopup() {
    UIRoot* root = UIRoot::Instance();
    if (!root) return;
    root->HideLoadingPopup();
    root->ShowDailyBonusPopup();
}

void UIStartPage::Signal_OnFBLoginRelease(UIButton*) {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (facebook && facebook->IsLoggedIn()) return;
    ShowLoadingPopup();
    // The login can end after the page is gone; the reference then tests false and both callbacks
    // do nothing, where a plain this would reach into a destroyed page.
    engine::Ref<UIStartPage> self = this;
    SocialLogin::Start(
        [self] {
            if (!self) return;
            self->UpdateFacebookButtonText(false);
            self->HideLoadingPopup();
        },
        [self] {
            if (self) self->HideLoadingPopup();
        });
}

void UIStartPage::UpdateFacebookButtonText(bool /*onlyRefreshText*/) {
    const DurvantFacebookManager* social = DurvantFacebookManager::Instance();
    // Until the manager, the login label and the data loader all exist, nothing is changed, the
    // badge included.
    if (!social || !tfLogin || !DurvantDataLoader::Instance()) return;
    engine::GameObject* remaining = FBFriendsButton ? SharedUI::Child(*FBFriendsButton, "Remaining") : nullptr;
    if (social->IsLoggedIn()) {
        // Sent at each refresh while logged in, not only at the moment of login, so a login made
        // elsewhere counts too.
        if (ProgressionLink* progression = ProgressionLink::Installed())
            progression->AchievementEvent(AchievementType::FB_LOGIN, 1.f);
        SharedUI::SetText(tfLogin.get(), SharedUI::Translate("logged"));
        // The label's parent is the login button. Its tap does nothing once logged in, so hover
        // and press get the same white.
        if (auto* colors = tfLogin->transform().parent()
                               ? tfLogin->transform().parent()->gameObject().getComponent<UIButtonsColorModified>()
                               : nullptr) {
            colors->colors.onHover = colors->colors.onPressed = Color::white();
        }
    } else {
        SharedUI::SetText(tfLogin.get(), SharedUI::Translate("login"));
    }
    // Fuel gifts that friends sent wait in the mailbox: logged in, their count shows on the badge.
    const DurvantNotificationManager* notifications = DurvantNotificationManager::Instance();
    // Logged out, the count is taken as 0 and the badge hides; logged in with 3 gifts waiting, it
    // shows 3.
    const int pending = social->IsLoggedIn() && notifications ? notifications->PendingNotifications() : 0;
    SharedUI::SetActive(remaining, pending > 0);
    if (pending > 0 && remaining)
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*remaining, "tfRemaining"), std::to_string(pending));
    SharedUI::SetActive(FacebookItem.get(), false);
    // Shown whether or not the player is logged in, because its tap starts the login when one is
    // needed.
    SharedUI::SetActive(FBFriendsButton.get(), true);
}

void UIStartPage::RefreshSpinWheelButton() {
    UpdateSpinWheelButton();
    if (UIRoot* root = UIRoot::Instance())
        if (engine::GameObject* wheel = SharedUI::Child(gameObject(), "AnchorBottomLeft/btSpinWheel"))
            root->SetupWheelButtonBounce(*wheel);
}

void UIStartPage::UpdateSpinWheelButton() {
    const int spins = PlayerPersistentData::Instance().ExtraSpin();
    // With 2 spins the badge shows 2; with 0 it is hidden and its old text is left alone.
    SharedUI::SetActive(SharedUI::Child(gameObject(), "AnchorBottomLeft/btSpinWheel/Remaining"), spins > 0);
    if (spins > 0)
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "AnchorBottomLeft/btSpinWheel/Remaining/tfRemaining"),
                          std::to_string(spins));
}

void UIStartPage::RefreshVideoButton(bool) {
    if (auto* button = FreeCoinsItem ? FreeCoinsItem->getComponent<UIButton>() : nullptr)
        button->SetState(UIButton::StateType::Normal);
}

// The news board's counts: none at all disables the button; unread news show on its badge.
void UIStartPage::UpdateNewsfeedButton() {
    const DurvantNewsIntegration* news = DurvantNewsIntegration::Instance();
    // A missing news service counts as no news. With 5 news and 2 unread the button is Normal and
    // the badge says 2; with 5 and 0 it is Normal without a badge.
    if (!news || news->TotalNews() <= 0) {
        SetNewsButtonState(UIButton::StateType::Disabled);
        return;
    }
    SetNewsButtonState(UIButton::StateType::Normal);
    engine::GameObject* unreadLabel = NewsItem ? SharedUI::Child(*NewsItem, "Notification/tfNotification") : nullptr;
    const int unread = news->UnreadNews();
    SharedUI::SetActive(newsBadge.get(), unread > 0);
    SharedUI::SetActive(unreadLabel, unread > 0);
    if (unread > 0) SharedUI::SetText(unreadLabel ? unreadLabel->getComponent<UITextField>() : nullptr, std::to_string(unread));
}

// Icon, label and outline are coloured here along with the button's state. Disabled also hides the
// badge, because UpdateNewsfeedButton returns before reaching it. A state other than these two
// changes the button alone.
void UIStartPage::SetNewsButtonState(UIButton::StateType state) {
    if (auto* button = NewsItem ? NewsItem->getComponent<UIButton>() : nullptr) button->SetState(state);
    auto* icon = NewsItem ? SharedUI::ChildComponent<engine::render::SpriteRenderer>(*NewsItem, "option_med") : nullptr;
    if (state == UIButton::StateType::Disabled) {
        SharedUI::SetActive(newsBadge.get(), false);
        if (icon) icon->setColor(kDimmedIcon);
        SetColor(newsIconText.get(), kDimmedIcon);
        SetColor(newsIconStroke.get(), kDimmedOutline);
    } else if (state == UIButton::StateType::Normal) {
        if (icon) icon->setColor(kIcon);
        SetColor(newsIconText.get(), kIcon);
        SetColor(newsIconStroke.get(), kOutline);
    }
}

// ---- The button row

void UIStartPage::Signal_OnSpinWheelRelease(UIButton*) { StartNextPage("WheelPopup"); }

void UIStartPage::Signal_OnHighscoresRelease(UIButton*) { StartNextPage("RankingsPage"); }

void UIStartPage::Signal_OnOptionsRelease(UIButton*) {
    SharedUI::PlayClick(interfaceSounds.get());
    StartNextPage("OptionsPopup");
}

void UIStartPage::Signal_OnInviteFBFriendsRelease(UIButton*) {
    const DurvantFacebookManager* social = DurvantFacebookManager::Instance();
    if (social && social->IsLoggedIn()) {
        StartNextPage("FBFriendsPopup");
        return;
    }
    UIRoot* root = UIRoot::Instance();
    if (!root) return;
    engine::Ref<UIStartPage> self = this;
    root->ShowFBLoginSequence([self](bool success) {
        // Closed for both outcomes, and straight on the root: the page's own HideLoadingPopup
        // would also ask for the daily bonus, which would compete with the friends popup.
        if (UIRoot* ui = UIRoot::Instance()) ui->HideLoadingPopup();
        if (success && self) self->StartNextPage("FBFriendsPopup");
    });
}

// The coins service plays a rewarded video for coins; a drag the press began is undone.
void UIStartPage::Signal_OnFreeCoinsRelease(UIButton*) {
    SharedUI::PlayClick(interfaceSounds.get());
    if (const DurvantCoinsService* coins = DurvantCoinsService::Instance()) coins->OnFreeCoinsSelected();
    // Runs with or without a coins service. The drag is ended first, then the scroller eases to
    // its snap position, so it is not left between two tiers.
    if (UIScroller* scroller = tierScroller.get(); scroller && scroller->IsDragging()) {
        scroller->SetIsDragging(false);
        scroller->EaseToSnapX(scroller->SnapX());
    }
}

void UIStartPage::Signal_OnMoreGamesRelease(UIButton*) {
    SharedUI::PlayClick(interfaceSounds.get());
    QRT::Tavrix::CallStatic("com.tavrix.Utils", "openURL", {moreGamesAddress});
    if (moreGamesNotice) {
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*moreGamesNotice, "tfNotice"),
                          SharedUI::Translate("moregames_opened"));
        moreGamesNotice->setActive(true);
    }
    // Each tap sets the full time again; update counts it down and hides the notice.
    moreGamesNoticeLeft = kMoreGamesNoticeSeconds;
}

// Only switches the panel's object, as its counterpart below does; no transition runs, so neither
// goes through GoToNextPage.
void UIStartPage::Signal_OnShopBtnOn(UIButton*) { SharedUI::SetActive(ShopPanelOn.get(), true); }

void UIStartPage::Signal_OnShopBtnOff(UIButton*) { SharedUI::SetActive(ShopPanelOn.get(), false); }
