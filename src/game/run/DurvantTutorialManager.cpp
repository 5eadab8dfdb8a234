#include "game/run/DurvantTutorialManager.h"

#include "game/run/InterpolatedTimeEffects.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "ui/framework/UIManager.h"

bool DurvantTutorialManager::TutorialActiveAndIngame() const {
    if (!tutorialActive) return false;
    const UIManager* ui = UIManager::Instance();
    const UIPage* page = ui ? ui->ActivePage() : nullptr;
    return page && page->gameObject().name() == "IngamePage";
}

void DurvantTutorialManager::Initialize() {
    freezeControls = false;
    nextTutorialSpawnFlag = true;
    nextTutorial = TutorialType::AvoidFirstCar;
    ActivateIngameArrows(true);
    if (UIRoot* root = UIRoot::Instance()) root->SetupBackground(Environments::Europe);
    if (DurvantSpawnManager* spawner = getComponent<DurvantSpawnManager>()) spawner->SpawnTrafficRandomly(-150, 8, 20);
}

bool DurvantTutorialManager::CanSpawnTrucks() {
    if (!tutorialActive || nextTutorial != TutorialType::Trucks || nextTutorialSpawnFlag) return false;
    nextTutorialSpawnFlag = true;
    return true;
}

void DurvantTutorialManager::ActivateIngameArrows(bool active) {
    UIIngamePage* page = UIIngamePage::Instance();
    if (!page) return;
    page->ActivateArrows(active, -1);
    page->ActivateArrows(active, 1);
}

void DurvantTutorialManager::StopTutorial() {
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
    if (UIIngamePage* page = UIIngamePage::Instance()) {
        page->ActivateArrowBlink(false, -1);
        page->ActivateArrowBlink(false, 1);
    }
}

void DurvantTutorialManager::StopRallenty() {
    if (InterpolatedTimeEffects* effects = InterpolatedTimeEffects::Instance()) effects->RemoveAllInterpEffects();
}
