#include "content/boot/BootStartPage.h"

#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"

void BootStartPage::OnPlay() {
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    auto* environment = managers ? managers->getComponent<DurvantEnvironment>() : nullptr;
    if (!environment) {
        engine::logError("BootStartPage: no environment record on \"GameplayManagers\"; no run");
        return;
    }
    environment->currentEnvironment = Environments::Europe;
    engine::send(*managers, "LoadNewLevel", false);
}

void BootStartPage::LevelLoaded() {
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    UIManager* ui = UIManager::Get();
    if (!gameplay || !ui) return;
    gameplay->ChangeState(GameplayStates::Racing);
    gameplay->ChangeState(GameplayStates::Start);
    gameplay->ChangeState(GameplayStates::ReadyToRace);
    ui->GoToPage("IngamePage");
    gameplay->ChangeState(GameplayStates::Racing);
    gameplay->StartReadyGoSequence();
}
