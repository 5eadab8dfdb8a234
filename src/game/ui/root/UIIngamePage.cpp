#include "game/ui/root/UIIngamePage.h"

#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

namespace {

std::string_view PowerTextKey(TrasformType type) {
    switch (type) {
        case TrasformType::Bigfoot: return "destroy_them_all";
        case TrasformType::Tank: return "tap_to_shoot";
        case TrasformType::Firetruck: return "tap_to_cannon";
        case TrasformType::Ufo: return "ufo_active";
        case TrasformType::Plane: return "plane_active";
        default: return {};
    }
}

}  // namespace

void UIIngamePage::awake() {
    instance_ = this;
    onEnter.RemoveTarget(&gameObject(), "Signal_OnEnter");  // a copy brings the original's target along
    onEnter.AddTarget(&gameObject(), "Signal_OnEnter");
    UIPage::awake();
}

void UIIngamePage::onDestroy() {
    UIPage::onDestroy();
    if (instance_ == this) instance_ = nullptr;
}

UISharedData* UIIngamePage::SharedData() {
    if (!sharedData_)
        if (UIRoot* root = UIRoot::Instance()) sharedData_ = root->getComponent<UISharedData>();
    return sharedData_.get();
}

// Entering the page starts the run's time; at distance 0 it is a new run. A pause held by a
// pausing popup (the save-me popup hides and shows the page) stays.
void UIIngamePage::Signal_OnEnter() {
    const UIManager* ui = UIManager::Instance();
    if (TimeManager* time = TimeManager::Instance();
        time && time->MasterSource()->IsPaused() && !(ui && ui->PausingPopupInStack()))
        time->MasterSource()->Resume();
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (gameplay) engine::send(gameplay->gameObject(), "OnInitGameplayTime");
    const PlayerKinematics* car = gameplay ? gameplay->PlayerKinematics() : nullptr;
    if (car && car->Distance() == 0)
        if (UISharedData* shared = SharedData()) shared->OnRestartRace();
}

void UIIngamePage::lateUpdate() {
    if (UISharedData* shared = SharedData()) shared->UpdateSharedData();
}

void UIIngamePage::OnTurboActive(bool active) {
    turboBarVisible_ = active;
    turboBarRatio_ = active ? 1.0f : 0.0f;
}

void UIIngamePage::ResetTurboIndicators() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    litBolts_ = gameplay ? gameplay->TurboCounter() : 0;
    turboBarVisible_ = false;
}

void UIIngamePage::DestroyLiveNewsFlyer() {
    if (liveNewsFlyer) engine::destroy(*liveNewsFlyer);
}

void UIIngamePage::OnDestroyTimeStoppedFlyer() {
    if (timeStoppedFlyer) engine::destroy(*timeStoppedFlyer);
}

void UIIngamePage::StartPlayerComboFlyier(engine::Vec3 direction) {
    const UISharedData* shared = SharedData();
    if (!shared || shared->ScoreDistanceMultiplier() <= 0) return;
    comboFlyerShown_ = true;
    comboFlyerDirection_ = direction;
}

void UIIngamePage::OnCoinsForCollision(engine::Vec3, int coins, bool) {
    if (DurvantGameplay* gameplay = DurvantGameplay::Instance())
        gameplay->SetCoinsCollected(gameplay->CoinsCollected() + coins);
}

void UIIngamePage::ActivateSpecialPowerText(bool active, TrasformType type) {
    specialPowerText_ = active ? PowerTextKey(type) : std::string_view{};
}

void UIIngamePage::ActivateArrows(bool active, int side) {
    if (side < 0) leftArrow_ = active;
    else if (side > 0) rightArrow_ = active;
    else wholeScreenButton_ = active;
}

void UIIngamePage::ActivateArrowBlink(bool active, int side) {
    if (side < 0) leftBlink_ = active;
    else if (side > 0) rightBlink_ = active;
}

void UIIngamePage::ActivateSpecialVehicleTextForTutorial(bool active) {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    specialVehicleTutorialText_ = active && gameplay && gameplay->IsSpecialCarActive();
}

void UIIngamePage::UpdateIngameCoinsText() {
    if (const DurvantGameplay* gameplay = DurvantGameplay::Instance()) shownCoins_ = gameplay->CoinsCollected();
}

void UIIngamePage::OnTimeSaved(int seconds) {
    UIRoot* root = UIRoot::Instance();
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!root || !loader) return;
    root->PlaySimpleFlyer(loader->GetLocaleString("time_saved") + ": " + std::to_string(seconds), {});
}
