#include "game/ui/pages/UIGaragePage.h"

#include "game/audio/DurvantSounds.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

void UIGaragePage::RestartSession() {
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->StopSpeech();
    UIManager* ui = UIManager::Instance();
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!ui || !gameplay) return;
    if (UIPage* active = ui->ActivePage())
        if (auto* ingame = active->gameObject().getComponent<UIIngamePage>()) ingame->DestroyLiveNewsFlyer();
    UIRoot* root = UIRoot::Instance();
    if (root) root->StopSimpleFlyers();
    engine::send(gameplay->gameObject(), "ReactivatePlayer");
    ui->GoToPage("IngamePage");
    gameplay->ChangeState(GameplayStates::Racing);
    gameplay->ChangeState(GameplayStates::Start);
    if (!selectedCar && !gameplay->Cars_EU.empty()) selectedCar = gameplay->Cars_EU.front();
    gameplay->CreatePlayerCarByRef(selectedCar.get(), baseParkingLotCar.get());
    gameplay->ChangeState(GameplayStates::ReadyToRace);
    // The tutorial's restart skips the booster shop; it comes with the garage's run start.
    ui->GoToPage("InAppPage");
    if (root) root->ShowCurrenciesItem(true);
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OnPageChanged("InAppPage", "InGamePage");
}

void UIGaragePage::ClearSteppers() {
    for (const auto& stepper : steppers)
        if (stepper) engine::destroy(*stepper);
    steppers.clear();
}

void UIGaragePage::SkipMissionPanelAnimation() {
    if (missionPanel) engine::send(*missionPanel, "SkipNewMissionAnim");
}
