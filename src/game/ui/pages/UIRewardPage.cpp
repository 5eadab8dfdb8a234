/*
 * Runs a visit to the reward page, from reading the run's results to counting them up and handing
 * over to the bottom bar. onEnable reads the run and sets the figures, Signal_OnEnter posts that
 * distance and considers the skip offer, update() times the automatic tap on the rank ladder, and
 * Signal_OnExit tidies up. alreadyEntered splits this in two: a first entry posts and plays the
 * animations, a return shows the final digits and stops early. ReadRun has to come before anything
 * that uses distance, coins or tierMission, as it fills these shared members.
 */
#include "game/ui/pages/UIRewardPage.h"

#include <algorithm>
#include <string>

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/ads/AdmobControl.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/HttpQxSocialApiImplementation.h"
#include "game/online/PlayFabManager.h"
#include "game/online/QxSocialApiManager.h"
#include "game/progression/DurvantRunProgress.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/MasterClock.h"
#include "game/run/UISharedData.h"
#include "game/ui/pages/UIRankScroller.h"
#include "game/ui/pages/UIRewardBar.h"
#include "game/ui/popups/GamePlayManager.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "game/ui/shared/UINewMissionsPanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/tween/TweenSystem.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr std::string_view kFigures = "CenterScreenAnchor/AnimAnchor/";
constexpr float kExpCoefficient = 4, kCoinsCoefficient = 0.1f, kCoinsDelay = 0.4f;

// Upper case for ASCII and the accented Latin letters of the two-byte UTF-8 range (U+00E0 to
// U+00FE but the division sign), so "Münzen" reads "MÜNZEN".
std::string UpperCase(std::string text) {
    // A lead byte 0xC3 takes the following byte with it: "ü" is C3 BC and becomes C3 9C, "Ü". "ß"
    // (C3 9F) lies below the range and "ÿ" (C3 BF) above it, so both stay as they are. The length
    // never changes, and other multi-byte letters pass through untouched.
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(text[i]);
        if (c >= 'a' && c <= 'z') {
            c = static_cast<unsigned char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < text.size()) {
            auto& next = reinterpret_cast<unsigned char&>(text[++i]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) next = static_cast<unsigned char>(next - 0x20);
        }
    }
    return text;
}

void SetLocalX(engine::GameObject& object, float x) {
    const engine::Vec3 at = object.transform().localPosition();
    object.transform().setLocalPosition({x, at.y, at.z});
}

bool PopupInFront() {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->FrontPopup();
}

}  // namespace

UITextField* UIRewardPage::Field(std::string_view path) const {
    return SharedUI::ChildComponent<UITextField>(gameObject(), std::string(kFigures) + std::string(path));
}

engine::GameObject* UIRewardPage::Figure(std::string_view path) const {
    return SharedUI::Child(gameObject(), std::string(kFigures) + std::string(path));
}

void UIRewardPage::awake() {
    onEnter.RemoveTarget(&gameObject(), "Signal_OnEnter");  // a copy brings the original's target along
    onEnter.AddTarget(&gameObject(), "Signal_OnEnter");
    onExit.RemoveTarget(&gameObject(), "Signal_OnExit");
    onExit.AddTarget(&gameObject(), "Signal_OnExit");
    if (const UIRoot* root = UIRoot::Instance(); root && !bottomBar)
        if (engine::Transform* bar = root->transform().find("RewarBottomBar")) bottomBar = &bar->gameObject();
    // -1 stands for no offer stored yet, so SkipOffer's first increment lands on 0.
    skipMissionCounter = engine::settings().getInt(skipMissionCounterID, -1);
    UIPage::awake();
}

void UIRewardPage::FindReferences() {
    if (!m_pCurrentMetersText) m_pCurrentMetersText = Field("Meters/ValueTextField");
    if (!m_pBestMetersText) m_pBestMetersText = Field("Meters/BestValueTextField");
    if (!m_pBestMetersLabel) m_pBestMetersLabel = Field("Meters/BestLabelTextField");
    // The assignment inside the condition makes this run once, when the object is first found.
    // newRecordInitX must be read then, before PrepareFirstEntry moves the object to
    // kHiddenRecordX, or its place in the scene would be lost.
    if (!newRecord && (newRecord = Figure("Meters/NewRecord"))) {
        newRecordInitX = newRecord->transform().localPosition().x;
        SharedUI::SetText(newRecord->getComponent<UITextField>(), SharedUI::Translate("new_record"));
    }
    if (!bottomBar)
        if (const UIRoot* root = UIRoot::Instance())
            if (engine::Transform* bar = root->transform().find("RewarBottomBar")) bottomBar = &bar->gameObject();
}

void UIRewardPage::WriteLabels() {
    if (shareButton)
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(shareButton->gameObject(), "tfTextfield"),
                          SharedUI::Translate("share"));
    SharedUI::SetText(Field("Coins/LabelTextField"), UpperCase(SharedUI::Translate("coins")));  // a label, as "YOUR METERS"
    SharedUI::SetText(Field("Meters/LabelTextField"), SharedUI::Translate("your_meters"));
    SharedUI::SetText(m_pBestMetersLabel.get(), SharedUI::Translate("best_meters"));
}

// The car stored a new best distance when the time ran out for good; the old one became the
// previous best. The run's coins and experience were credited when it ended.
void UIRewardPage::ReadRun() {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const UIRoot* root = UIRoot::Instance();
    const UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr;
    distance = shared ? shared->InterfaceDistance() : 0;
    // A best equal to this run's distance is not enough, the previous best must differ from it.
    // With a best of 1200 and a previous best of 900, a run of 1200 counts as a record and a run
    // of 800 does not.
    hasBeenBestScore = profile.GetBestMeters() == distance && profile.GetPrevBestMeters() != distance;
    if (shared) profile.SetBestScore(std::max(profile.GetBestScore(), shared->InterfaceDistanceScore()));
    const DurvantRunProgress* run = engine::find<DurvantRunProgress>();
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    coins = run ? run->LastRunCoins() : (gameplay ? gameplay->CoinsCollected() : 0);
    experience = run ? run->LastRunExperience() : 0;
    willBeRankUp = run && run->LastRunLevelledUp();
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    tierMission = progression ? progression->CurrentTierMission() : std::nullopt;
    if (tierMission) tierMission->reward.metersReward = distance;
}

// An interstitial waits for the figures to have counted up: asked for on a return to the page,
// or when the first step gives way to the reward bar.
void UIRewardPage::onEnable() {
    if (alreadyEntered) AskForInterstitial();
    firstStep = true;
    if (rankPanel) rankPanel->gameObject().setActive(true);
    const UIManager* ui = UIManager::Instance();
    // Enabling alone is not an entry: the run is read and the animations start only while the
    // manager names this page as the active one.
    if (ui && ui->ActivePage() == this) {
        if (UIRoot* root = UIRoot::Instance()) root->ShowCurrenciesItem(true);
        SharedUI::SetActive(SharedUI::Child(gameObject(), "CenterScreenAnchorWeb"), false);
        const auto* shareBox = shareButton ? shareButton->gameObject().getComponent<engine::HitBox2D>() : nullptr;
        if (FBIcon && shareBox) {
            // A fifth of the button's box width to the left of its position: at x 1.0 with a box
            // 3.0 wide the icons go to 0.4.
            const float x = shareButton->transform().localPosition().x - 0.2f * shareBox->size().x;
            for (engine::GameObject* icon : {FBIcon.get(), FBIconGhost.get()})
                if (icon) SetLocalX(*icon, x);
        }
        // This order matters: WriteLabels uses a field FindReferences looks up, and the two entry
        // branches show the values ReadRun collects.
        FindReferences();
        WriteLabels();
        ReadRun();
        if (alreadyEntered) ShowFiguresAtOnce();
        else PrepareFirstEntry();
        ShowCommonElements();
        if (GamePlayManager* rate = engine::find<GamePlayManager>()) rate->ShowRate();
    }
    UIPage::onEnable();
}

// Back from the rankings page: plain digits, nothing plays.
void UIRewardPage::ShowFiguresAtOnce() {
    SharedUI::SetText(m_pCurrentMetersText.get(), std::to_string(distance));
    SharedUI::SetText(Field("Coins/ValueTextField"), std::to_string(coins));
}

void UIRewardPage::PrepareFirstEntry() {
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (newRecord) SetLocalX(*newRecord, kHiddenRecordX);
    // On a record the old best is shown at first, so the player sees the mark that was beaten:
    // 900, not the 1200 just driven.
    const int best = hasBeenBestScore ? profile.GetPrevBestMeters() : profile.GetBestMeters();
    SharedUI::SetText(m_pBestMetersText.get(), SharedUI::FormatTextNumber(best));
    SharedUI::SetText(m_pCurrentMetersText.get(), "0");
    SharedUI::SetText(Field("Coins/ValueTextField"), "0");
    if (shareButton) shareButton->SetState(UIButton::StateType::Normal);
    SharedUI::SetActive(FBIcon.get(), true);
    SharedUI::SetActive(FBIconGhost.get(), false);
    // With the mission done the experience goes in as 0, which sends RewardRoutine straight to the
    // new-record step; the coins still count up.
    const bool missionDone = tierMission && tierMission->Done;
    startRoutine(RewardRoutine(missionDone ? 0 : experience, coins), "RewardRoutine");
}

void UIRewardPage::ShowCommonElements() {
    UIRoot* root = UIRoot::Instance();
    if (!root) return;
    root->ShowOffgameBG(true);
    root->ShowPageBorders(true);
    root->ShowCommonPageElements(true, false, true, false, false);
    root->ShowPagesMarks(false, 0, 0);
}

void UIRewardPage::Signal_OnEnter() {
    if (m_pCurrentMetersText) {  // undoes a pulse left from before
        engine::tween::tweens().stop(m_pCurrentMetersText->gameObject());
        m_pCurrentMetersText->transform().setLocalScale({1, 1, 1});
    }
    if (rankPanel) {
        // update() writes the scroller's input layer every frame, so the one to restore is read
        // here.
        if (UIScroller* scroller = rankPanel->Scroller()) backupScrollerInputLayer = scroller->InputLayer();
        rankPanel->InitRankScroller(false);
    }
    // A return ends here: posting again or raising skipMissionCounter would count the same run
    // twice.
    if (alreadyEntered) {
        if (rankPanel) rankPanel->gameObject().setActive(false);
        return;
    }
    if (UIRewardBar* bar = bottomBar ? bottomBar->getComponent<UIRewardBar>() : nullptr) bar->ActivateContinueButton(false);
    PostDistance();
    // Reads the mission afresh before SkipOffer looks at its Done and JustPassed.
    UpdateMissionPanel(true);
    SkipOffer();
    if (rankPanel) {
        // With a popup in front the timer starts now and update() keeps pushing it forward;
        // otherwise update() starts it on the first frame without a popup.
        if (PopupInFront()) rankPanel->tapTimer = MasterClockTime();
        else waitForNoPopups = true;
    }
}

// The run's distance goes to the social back end and to the leaderboard service, on the board of
// the location driven.
void UIRewardPage::PostDistance() const {
    const UIRoot* root = UIRoot::Instance();
    const UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr;
    // Without shared data the run counts for location 0. The index picks the social board
    // directly, while the leaderboard service gets it plus one, so location 0 posts to board 1.
    const int location = shared ? shared->LastGarageLocationIndex() : 0;
    const DurvantQxSocialApiData* display = DurvantQxSocialApiData::Instance();
    if (QxSocialApiManager* social = QxSocialApiManager::Instance(); social && display)
        social->PostScore(display->GetLeaderboardId(static_cast<std::size_t>(location)), distance,
                          std::string(HttpQxSocialApiImplementation::GEOIP_COUNTRY));
    if (PlayFabManager* leaderboard = PlayFabManager::Instance())
        leaderboard->PostScore(location + 1, distance, PlayerPersistentData::Instance().Level());
}

// Only with a mission to skip, and never on a run that raised the level.
void UIRewardPage::SkipOffer() {
    if (willBeRankUp || !tierMission) return;
    engine::SettingsStore& settings = engine::settings();
    if (tierMission->Done || tierMission->JustPassed) {
        // A passed mission restarts the count. Once a first offer has been stored it restarts at
        // 0, which the next increment moves past; before that it restarts at -1, so the first
        // offer is still to come.
        skipMissionCounter = settings.hasKey(skipMissionCounterID) ? 0 : -1;
        return;
    }
    ++skipMissionCounter;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    auto data = [loader](std::string_view name, int fallback) {
        return loader ? loader->GetSkipPopupData(name, fallback) : fallback;
    };
    const UIManager* ui = UIManager::Instance();
    const bool popupThere = ui && ui->GetPopup("SkipMissionPopup");
    int step = 0;
    // With the fallback values 0 and 5, a new player's counter goes from -1 to 0 on the first
    // unpassed mission and gets step 1. Storing the key makes later sessions start from 0, so the
    // next count is 1. Five more such visits bring it to 5 and step 2.
    if (skipMissionCounter == data("first_time", 0)) {
        settings.setInt(skipMissionCounterID, 0);
        step = 1;
    } else if (skipMissionCounter == data("shown_every", 5)) {
        step = 2;
    }
    if (step == 0 || !popupThere) return;
    SharedUI::OpenPopup("SkipMissionPopup");
    // Step 2 costs the level times the multiplier, so 7 at level 7 with the fallback of 1; step 1
    // carries -1 in place of a price.
    const int price = step == 2 ? PlayerPersistentData::Instance().Level() * data("diamonds_to_skip_multiplier", 1) : -1;
    if (UIPopup* popup = ui->GetPopup("SkipMissionPopup"))
        engine::send(popup->gameObject(), "SetupPopup", SkipMissionOffer{step, price});
}

engine::Routine UIRewardPage::RewardRoutine(int experienceForMeters, int coinsToShow) {
    co_await engine::seconds(kRewardDelay);
    UIExpAnimation* rewards = UIExpAnimation::OnUIRoot();
    // No experience to show, or no animation object on the UI root: the record step is asked for
    // directly, since no experience animation will play before it.
    if (experienceForMeters <= 0 || !rewards) {
        SharedUI::SendToActivePage("StartNewRecordAnimation");
    } else {
        rewards->ShowCreditedExpAnimation(experienceForMeters, experienceForMeters,
                                          m_pCurrentMetersText ? &m_pCurrentMetersText->gameObject() : nullptr,
                                          kExpCoefficient, 0, true, true);
    }
    // Nothing was collected, so the "0" set by PrepareFirstEntry is already right.
    if (coinsToShow <= 0) co_return;
    if (rewards) {
        engine::GameObject* figure = Figure("Coins/ValueTextField");
        rewards->ShowCreditedCoinsAnimation(coinsToShow, figure, kCoinsCoefficient, kCoinsDelay);
    } else {
        SharedUI::SetText(Field("Coins/ValueTextField"), SharedUI::FormatTextNumber(coinsToShow));
    }
}

void UIRewardPage::update() {
    UIRankScroller* ladder = rankPanel.get();
    if (!ladder) return;
    // A tapTimer of zero or less means no countdown. While a popup is in front the start time
    // moves along with the clock: a start at 100 s with a popup up for 3 s becomes 103, so the tap
    // comes 3 s later.
    if (ladder->tapTimer > 0 && PopupInFront()) ladder->tapTimer += MasterDeltaTime();
    if (ladder->tapTimer > 0 && MasterClockTime() - ladder->tapTimer > overTapTime) ladder->Signal_OnTapScrollBar(nullptr);
    if (waitForNoPopups && !PopupInFront()) {
        waitForNoPopups = false;
        ladder->tapTimer = MasterClockTime();
    }
    // The ladder takes layer -1 while its animation plays and its own layer otherwise; as this is
    // rewritten every frame, a layer set elsewhere would not last.
    if (UIScroller* scroller = ladder->Scroller())
        scroller->SetInputLayer(ladder->IsAnimationPlaying() ? -1 : backupScrollerInputLayer);
}

void UIRewardPage::AnimationsEnded() {
    if (rankPanel) engine::send(rankPanel->gameObject(), "GoToSecondStep");
}

void UIRewardPage::SetRankPanelVisibility() {
    AskForInterstitial();
    // The page runs the wait, not the panel it is about to deactivate.
    startRoutine(HideRankPanel(), "HideRankPanel");
}

void UIRewardPage::AskForInterstitial() {
    if (AdmobControl* ads = AdmobControl::s_Instance()) ads->ShowInterstitial();
}

engine::Routine UIRewardPage::HideRankPanel() {
    co_await engine::seconds(0.25f);
    if (rankPanel) rankPanel->gameObject().setActive(false);
}

// Ends the automatic tap: update() ignores a negative timer.
void UIRewardPage::StopSwitchPanel() {
    firstStep = false;
    if (rankPanel) rankPanel->tapTimer = -1;
}

void UIRewardPage::Signal_OnExit() {
    ProgressionUILink* progression = ProgressionUILink::Installed();
    if (tierMission && tierMission->Done && progression) progression->EvaluateMissionPassed(*tierMission);
    if (UIRewardBar* bar = bottomBar ? bottomBar->getComponent<UIRewardBar>() : nullptr) bar->ResetWheelItem();
    if (rankPanel) rankPanel->ResetRankScroller();
    if (UIRoot* root = UIRoot::Instance()) {
        if (!alreadyEntered) root->ShowRewardBar(false, false);  // the visit ends; a re-entry keeps it
        root->ShowOffgameBG(false);
        root->ShowPageBorders(false);
        root->ShowCommonPageElements(false, false, false, false, false);
    }
}

void UIRewardPage::UpdateMissionPanel(bool playAnimation) {
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    // Without a progression link the mission read earlier is kept. A newly read one replaces the
    // whole value, distance included, which is why metersReward is set again.
    if (progression) tierMission = progression->CurrentTierMission();
    if (tierMission) tierMission->reward.metersReward = distance;
    if (missionRewardPanel && tierMission) missionRewardPanel->UpdateRewardPanel(*tierMission, playAnimation);
}

void UIRewardPage::UpdateMissionPanelForcePassed() {
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    if (progression) tierMission = progression->CurrentTierMission();
    if (missionRewardPanel && tierMission) missionRewardPanel->UpdateRewardPanelForcePassed(*tierMission);
}

void UIRewardPage::UpdateWeeklyChallenges(int, int) {}

void UIRewardPage::ResetRewardDiamond() {
    if (missionRewardPanel) missionRewardPanel->ResetRewardDiamond();
}

void UIRewardPage::RefreshSpinWheelButton() {
    if (bottomBar && bottomBar->activeInHierarchy())
        if (auto* bar = bottomBar->getComponent<UIRewardBar>()) bar->RefreshSpinWheelButton();
}

// As a press of the bar's Play, in the first step too, while the bar is still hidden (and its
// button's signal reaches nobody).
void UIRewardPage::OnBackButtonAction() {
    // A popup in front keeps the page from reacting. The bar's method is called directly, and a
    // missing play button only means a null argument, which that method ignores.
    if (PopupInFront() || !bottomBar) return;
    UIRewardBar* bar = bottomBar->getComponent<UIRewardBar>();
    UIButton* play = bar && bar->playButton ? bar->playButton->getComponent<UIButton>() : nullptr;
    if (bar) bar->Signal_OnPlayRelease(play);
}

void UIRewardPage::OnSpacePressed() {
    // Unlike the back button, space works only once the bar is active.
    if (bottomBar && bottomBar->activeInHierarchy()) engine::send(*bottomBar, "OnSpacePressed");
}

void UIRewardPage::Signal_OnSubmitScoreRelease(UIButton*) { SharedUI::SetActive(SubmitScoreButton.get(), false); }

void UIRewardPage::ShowLoadingPopup() {
    UIManager* ui = UIManager::Instance();
    // A second push is refused while the popup is stacked, so one HideLoadingPopup undoes repeated
    // calls.
    if (!ui || ui->IsPopupInStack("LoadingPopup")) return;
    ui->PushPopup("LoadingPopup", false);
    if (UIPopup* popup = ui->GetPopup("LoadingPopup")) engine::send(popup->gameObject(), "SetText", std::string());
}

void UIRewardPage::HideLoadingPopup() {
    if (UIManager* ui = UIManager::Instance(); ui && ui->IsPopupInStack("LoadingPopup")) ui->RemovePopupFromStack("LoadingPopup");
}

void UIRewardPage::SuccessCallback(bool) {
    if (UIRoot* root = UIRoot::Instance()) root->HideLoadingPopup();
}
