/*
 * Forwards what the widgets ask or request to the singletons that hold the answers: the run
 * controller, the UI root, the transition manager, and the fuel, mission, daily bonus and hi-score
 * managers. Targets are looked up through Instance() at call time rather than kept. A null target
 * makes a request do nothing, except that opening a popup falls back to the UI manager, and it
 * gives a query a default answer. Missions leave as copies built from the live records; when a
 * copy comes back, its id alone is used to find the record again.
 */
#include "game/ui/root/UIRootGameLink.h"

#include <chrono>
#include <utility>

#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/DurvantIngameHiScoreCheck.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "ui/framework/UIManager.h"

// The argument is an increment: the run's total is read and the sum written back, so 5 on top of
// 40 passes 45 to the setter. Outside a run with a controller the coins are dropped.
void UIRootGameLink::AddCoinsCollected(int coins) {
    if (DurvantGameplay* gameplay = DurvantGameplay::Instance())
        gameplay->SetCoinsCollected(gameplay->CoinsCollected() + coins);
}

// The score counters are a component on the UI root, so both the root and that component must
// exist; otherwise the points are dropped.
void UIRootGameLink::AddScore(int score) {
    UIRoot* root = UIRoot::Instance();
    if (UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr) shared->AddScore(score);
}

bool UIRootGameLink::ButtonsCantWork() const {
    const DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    // With no transition manager nothing can be in transition, so the answer is false and buttons
    // stay usable.
    return transitions && transitions->ButtonsCantWork();
}

// ---- The shared widgets and the UI root

std::string UIRootWidgetsLink::LastPageShown() const {
    const UIRoot* root = UIRoot::Instance();
    return root ? root->lastPageShown : "StartPage";
}

void UIRootWidgetsLink::SetLastPageShown(std::string_view page) {
    if (UIRoot* root = UIRoot::Instance()) root->lastPageShown = page;
}

void UIRootWidgetsLink::SetLastPageVisited(std::string_view page) {
    if (UIRoot* root = UIRoot::Instance()) root->lastPageVisited = page;
}

// The stored name can be a popup's as well as a page's: UIRoot::GoToCurrencyPopup stores
// "WheelPopup" when the shop opens over the wheel. Without a UI root the garage is the answer, not
// the start page that LastPageShown gives.
std::string UIRootWidgetsLink::LastPageBeforePopup() const {
    const UIRoot* root = UIRoot::Instance();
    return root ? root->lastPageBeforePopup : "GaragePage";
}

void UIRootWidgetsLink::SetLastPageBeforePopup(std::string_view page) {
    if (UIRoot* root = UIRoot::Instance()) root->lastPageBeforePopup = page;
}

std::string UIRootWidgetsLink::FormatTextNumber(int number) const {
    const UIRoot* root = UIRoot::Instance();
    // The fallback gives the plain decimal digits, without whatever formatting the UI root
    // applies.
    return root ? root->FormatTextNumber(number) : std::to_string(number);
}

void UIRootWidgetsLink::UpdateExperienceBarAnimated(float delay, int experienceGained, float speed) {
    if (UIRoot* root = UIRoot::Instance()) root->UpdateExperienceBarAnimated(delay, experienceGained, speed);
}

void UIRootWidgetsLink::UpdateAvatarPicture() {
    if (UIRoot* root = UIRoot::Instance()) root->UpdateAvatarPicture();
}

void UIRootWidgetsLink::SetupWheelButtonBounce(engine::GameObject& button) {
    if (UIRoot* root = UIRoot::Instance()) root->SetupWheelButtonBounce(button);
}

// The root takes over the callback by move. Without a root it is destroyed uncalled, so a caller
// cannot count on hearing back.
void UIRootWidgetsLink::ShowFBLoginSequence(std::function<void(bool)> successCallback) {
    if (UIRoot* root = UIRoot::Instance()) root->ShowFBLoginSequence(std::move(successCallback));
}

void UIRootWidgetsLink::HideLoadingPopup() {
    if (UIRoot* root = UIRoot::Instance()) root->HideLoadingPopup();
}

void UIRootWidgetsLink::ShowDailyBonusPopup() {
    if (UIRoot* root = UIRoot::Instance()) root->ShowDailyBonusPopup();
}

void UIRootWidgetsLink::OpenHelpPopup() {
    if (UIRoot* root = UIRoot::Instance()) root->OpenHelpPopup();
}

// ---- The shared widgets and the page transitions

void UIRootTransitionsLink::OnPageExiting(std::string_view current, std::string_view next) {
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OnPageExiting(current, next);
}

void UIRootTransitionsLink::OnPageChanged(std::string_view next, std::string_view old) {
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OnPageChanged(next, old);
}

bool UIRootTransitionsLink::ButtonsCantWork() const {
    const DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    return transitions && transitions->ButtonsCantWork();
}

bool UIRootTransitionsLink::IsInTransition() const {
    const DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    return transitions && transitions->IsInTransition();
}

void UIRootTransitionsLink::OpenPopup(std::string_view popup) {
    // The transition manager comes first so that the popup opens as part of a transition; the
    // direct push is used just when that manager is null.
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->OpenPopup(popup);
    else if (UIManager* ui = UIManager::Instance()) ui->PushPopup(popup, true);
}

// Static, so it needs no null test. UIRoot's routines poll the same count and hold a page change
// back until it reaches zero.
int UIRootTransitionsLink::ActiveAnimationsCounter() const { return UIEnterExitAnimations::ActiveAnimationsCounter(); }

// ---- Fuel

int UIRootProgressionLink::Fuel() const {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    // A missing fuel manager reads as an empty tank here, while UIRoot::RestartFromGame lets the
    // restart go ahead in the same case.
    return fuel ? fuel->Fuel() : 0;
}

bool UIRootProgressionLink::IsFuelFreezeActive() const {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    return fuel && fuel->IsFuelFreezeActive();
}

double UIRootProgressionLink::FuelFreezeSecondsLeft() const {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    // The freeze state is tested before the timer is read, so a timer value left from an ended
    // freeze is not shown as time remaining.
    if (!fuel || !fuel->IsFuelFreezeActive()) return 0;
    // Converting to a duration of double keeps the fraction: 1500 ms becomes 1.5.
    return std::chrono::duration<double>(fuel->FuelFreezeTimer()).count();
}

float UIRootProgressionLink::RemainingFuelTimerNextSlot() const {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    return fuel ? fuel->RemainingFuelTimerNextSlot() : 0;
}

// ---- The missions as the widgets read them

namespace {

// Builds a snapshot by value. Later changes to the record do not reach it, so a widget following a
// moving counter must ask again, or use CurrentTierMissionProgress.
DriverMission ViewOf(Missions::DriverMission& mission) {
    DriverMission view;
    view.id = mission.id;
    view.description = mission.description;
    view.MissionPrefix = mission.MissionPrefix();
    view.MissionPostfix = mission.MissionPostfix();
    view.GoalUnitIngame = mission.GoalUnitIngame();
    view.type = mission.type;
    view.checkCounter = mission.checkCounter;
    view.Counter = mission.Counter();
    view.Done = mission.Done();
    view.JustPassed = mission.JustPassed();
    view.DiamondRewardActive = mission.DiamondRewardActive();
    const Missions::SingleRunMissionsReward& reward = mission.Reward();
    // The cast goes by numeric value, so the two reward enums must keep matching values; an entry
    // inserted in just one of them would shift the types the widgets see.
    view.reward.type = static_cast<DriverMission::RewardType>(reward.type);
    view.reward.quantity = reward.quantity;
    view.reward.metersReward = reward.metersReward;
    // Worked out for the player's level at the moment of copying, so a view kept across a level-up
    // may hold an outdated figure.
    view.reward.rewardPassed = reward.GetRewardPassed(PlayerPersistentData::Instance().Level());
    view.ExpForMission = reward.ExpForMission();
    return view;
}

// Finds the live record behind a widget's copy. The other fields of the view are ignored, so edits
// made to a copy never reach the mission.
Missions::DriverMission* RecordOf(const DriverMission& view) {
    DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance();
    return missions ? missions->FindMission(view.id) : nullptr;
}

}  // namespace

// Null entries are skipped, so the result can be shorter than the manager's list and an index in
// one need not match the other. Before the missions exist the list is empty.
std::vector<DriverMission> UIRootProgressionLink::ActiveMissions() const {
    std::vector<DriverMission> views;
    if (const DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance())
        for (Missions::DriverMission* mission : missions->ActiveMissions())
            if (mission) views.push_back(ViewOf(*mission));
    return views;
}

std::optional<DriverMission> UIRootProgressionLink::CurrentTierMission() const {
    const DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance();
    Missions::DriverMission* mission = missions ? missions->CurrentTierMission() : nullptr;
    // Empty covers two cases alike: no missions manager, and a manager with no current mission.
    if (!mission) return std::nullopt;
    return ViewOf(*mission);
}

// A light alternative to CurrentTierMission for repeated polling: two values are read and no full
// view is built. If the current mission is no longer the one with this id, the result is false and
// counter and done keep what the caller had in them.
bool UIRootProgressionLink::CurrentTierMissionProgress(std::string_view id, float& counter, bool& done) const {
    const DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance();
    const Missions::DriverMission* mission = missions ? missions->CurrentTierMission() : nullptr;
    if (!mission || mission->id != id) return false;
    counter = mission->Counter();
    done = mission->Done();
    return true;
}

void UIRootProgressionLink::SetRewardTaken(const DriverMission& view) {
    // A record can only have come from an existing missions manager, so once RecordOf returns
    // non-null, Instance() is used without a second test.
    if (Missions::DriverMission* mission = RecordOf(view)) DurvantSingleRunMissions::Instance()->SetRewardTaken(*mission);
}

void UIRootProgressionLink::EvaluateMissionPassed(const DriverMission& view) {
    if (Missions::DriverMission* mission = RecordOf(view))
        DurvantSingleRunMissions::Instance()->EvaluateMissionPassed(*mission);
}

void UIRootProgressionLink::OnSwapAnimationFinished() {
    if (DurvantIngameHiScoreCheck* chase = DurvantIngameHiScoreCheck::Instance()) chase->OnSwapAnimationFinished();
}

bool UIRootProgressionLink::NewsBadgesActive() const {
    const DurvantDailyBonusManager* dailyBonus = DurvantDailyBonusManager::Instance();
    return dailyBonus && dailyBonus->NewsBadgdesActive;
}

void UIRootProgressionLink::ClearMissionNews() {
    // Both flags are lowered together, so clearing the badges also withdraws the forced update of
    // the active missions.
    if (DurvantDailyBonusManager* dailyBonus = DurvantDailyBonusManager::Instance())
        dailyBonus->NewsBadgdesActive = dailyBonus->ForceActiveMissionsUpdate = false;
}
