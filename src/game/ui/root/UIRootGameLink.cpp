#include "game/ui/root/UIRootGameLink.h"

#include <chrono>
#include <utility>

#include "game/progression/DurvantFuelManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "ui/framework/UIManager.h"

void UIRootGameLink::AddCoinsCollected(int coins) {
    if (DurvantGameplay* gameplay = DurvantGameplay::Instance())
        gameplay->SetCoinsCollected(gameplay->CoinsCollected() + coins);
}

void UIRootGameLink::AddScore(int score) {
    UIRoot* root = UIRoot::Instance();
    if (UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr) shared->AddScore(score);
}

bool UIRootGameLink::ButtonsCantWork() const {
    const DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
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

std::string UIRootWidgetsLink::LastPageBeforePopup() const {
    const UIRoot* root = UIRoot::Instance();
    return root ? root->lastPageBeforePopup : "GaragePage";
}

void UIRootWidgetsLink::SetLastPageBeforePopup(std::string_view page) {
    if (UIRoot* root = UIRoot::Instance()) root->lastPageBeforePopup = page;
}

std::string UIRootWidgetsLink::FormatTextNumber(int number) const {
    const UIRoot* root = UIRoot::Instance();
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
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->OpenPopup(popup);
    else if (UIManager* ui = UIManager::Instance()) ui->PushPopup(popup, true);
}

int UIRootTransitionsLink::ActiveAnimationsCounter() const { return UIEnterExitAnimations::ActiveAnimationsCounter(); }

// ---- Fuel

int UIRootProgressionLink::Fuel() const {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    return fuel ? fuel->Fuel() : 0;
}

bool UIRootProgressionLink::IsFuelFreezeActive() const {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    return fuel && fuel->IsFuelFreezeActive();
}

double UIRootProgressionLink::FuelFreezeSecondsLeft() const {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    if (!fuel || !fuel->IsFuelFreezeActive()) return 0;
    return std::chrono::duration<double>(fuel->FuelFreezeTimer()).count();
}

float UIRootProgressionLink::RemainingFuelTimerNextSlot() const {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    return fuel ? fuel->RemainingFuelTimerNextSlot() : 0;
}
