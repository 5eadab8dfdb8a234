#include "game/ui/pages/UIRewardPage.h"

#include <algorithm>
#include <string>

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr const char* kFigures = "CenterScreenAnchor/AnimAnchor/";
constexpr const char* kPlayButton = "BottomRightAnchor/PlayButton";
constexpr float kCoinsCoefficient = 0.1f, kCoinsDelay = 0.4f;

}  // namespace

void UIRewardPage::StopAllAnimations() {
    stopAllRoutines();
    engine::tween::tweens().stop(gameObject());
}

void UIRewardPage::onEnable() {
    firstStep = true;
    leaving = false;
    UIPage::onEnable();
    const UIManager* ui = UIManager::Instance();
    if (!ui || ui->ActivePage() != this) return;
    // The bar shows from the first entry while the page has no rank ladder to take it in.
    if (UIRoot* root = UIRoot::Instance()) root->ShowRewardBar(true, true);
    BindContinueButton();
    ShowResults();
}

void UIRewardPage::BindContinueButton() {
    if (!bottomBar)
        if (const UIRoot* root = UIRoot::Instance())
            if (engine::Transform* bar = root->transform().find("RewarBottomBar")) bottomBar = &bar->gameObject();
    engine::Transform* play = bottomBar ? bottomBar->transform().find(kPlayButton) : nullptr;
    auto* button = play ? play->gameObject().getComponent<UIButton>() : nullptr;
    if (!button) return;
    button->onReleaseEvent.RemoveTarget(&gameObject());
    button->onReleaseEvent.AddTarget(&gameObject(), "Signal_OnContinue");
}

// The car stored a new best distance when the time ran out for good; the old one became the
// previous best.
void UIRewardPage::ShowResults() {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const UIRoot* root = UIRoot::Instance();
    const UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr;
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    distance = shared ? shared->InterfaceDistance() : 0;
    coins = gameplay ? gameplay->CoinsCollected() : 0;
    hasBeenBestScore = profile.GetBestMeters() == distance && profile.GetPrevBestMeters() != distance;
    if (shared) profile.SetBestScore(std::max(profile.GetBestScore(), shared->InterfaceDistanceScore()));

    auto number = [root](int value) { return root ? root->FormatTextNumber(value) : std::to_string(value); };
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    auto translated = [loader](std::string_view key) { return loader ? loader->GetLocaleString(key) : std::string(key); };
    SetText("Meters/LabelTextField", translated("your_meters"));
    SetText("Meters/BestLabelTextField", translated("best_meters"));
    SetText("Meters/NewRecord", translated("new_record"));
    SetText("Coins/LabelTextField", translated("coins"));
    SetText("Meters/ValueTextField", std::to_string(distance));
    SetText("Meters/BestValueTextField", number(profile.GetBestMeters()));
    SetText("Coins/ValueTextField", std::to_string(coins));
    if (engine::Transform* record = transform().find(std::string(kFigures) + "Meters/NewRecord"))
        record->gameObject().setActive(hasBeenBestScore);
    if (!alreadyEntered) CreditCoins();
}

void UIRewardPage::CreditCoins() {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (coins > 0) {
        engine::Transform* figure = transform().find(std::string(kFigures) + "Coins/ValueTextField");
        if (UIExpAnimation* rewards = UIExpAnimation::OnUIRoot())
            rewards->StartCoinsAnimation(coins, figure ? &figure->gameObject() : nullptr, kCoinsCoefficient, kCoinsDelay);
        else
            profile.IncrementCurrency(CurrencyType::FirstCurrency, static_cast<float>(coins));
    }
    profile.Save(true);
}

void UIRewardPage::SetText(std::string_view path, const std::string& text) {
    engine::Transform* found = transform().find(std::string(kFigures) + std::string(path));
    auto* field = found ? found->gameObject().getComponent<UITextField>() : nullptr;
    if (!field) return;
    field->text = text;
    field->ApplyParameters();
}

// ---- Continuing

void UIRewardPage::Signal_OnContinue(UIButton*) {
    if (leaving) return;
    leaving = true;
    startRoutine("ContinueToStartPage");
}

void UIRewardPage::OnBackButtonAction() {
    const UIManager* ui = UIManager::Instance();
    if (!ui || !ui->FrontPopup()) Signal_OnContinue(nullptr);
}

// The start page stands in for the garage until the garage is built.
engine::Routine UIRewardPage::ContinueToStartPage() {
    alreadyEntered = false;
    DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    if (transitions) transitions->OnPageExiting("RewardPage", "StartPage");
    do co_await engine::nextFrame();
    while (UIEnterExitAnimations::ActiveAnimationsCounter() > 0);
    if (UIManager* ui = UIManager::Instance()) ui->GoToPage("StartPage");
    if (transitions) transitions->OnPageChanged("StartPage", "RewardPage");
}
