#include "game/ui/popups/UIPausePopup.h"

#include "data/DurvantDataLoader.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/run/DurvantGameplay.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UITextField.h"

void UIPausePopup::awake() {
    UIPopup::awake();
    onShow.AddTarget(&gameObject(), "Signal_OnShow");
    if (UIButton* resume = ResumeButton()) resume->onReleaseEvent.AddTarget(&gameObject(), "Signal_OnResumeRelease");
}

UIButton* UIPausePopup::ResumeButton() {
    engine::Transform* found = transform().find("content/ResumeButton");
    return found ? found->gameObject().getComponent<UIButton>() : nullptr;
}

void UIPausePopup::Signal_OnShow(UIPopup*) {
    engine::Transform* found = transform().find("content/tfTitle");
    auto* title = found ? found->gameObject().getComponent<UITextField>() : nullptr;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!title) return;
    title->text = loader ? loader->GetLocaleString("paused") : "PAUSED";
    title->ApplyParameters();
}

// The page swaps its resume icon back for the pause icon; popping the popup lets the clock run.
void UIPausePopup::Signal_OnResumeRelease(UIButton*) {
    UIManager* ui = UIManager::Instance();
    if (!ui || ui->FrontPopup() != this) return;
    if (UIPage* page = ui->ActivePage()) engine::send(page->gameObject(), "ActivateResumeButton", false);
    if (engine::GameObject* sounds = engine::findWithTag("Sounds"))
        engine::send(*sounds, "PlayGeneralInterfaceSound", DurvantInterfaceSounds::InterfaceSoundsType::Click);
    ui->PopPopup();
    if (DurvantGameplay* gameplay = DurvantGameplay::Instance()) gameplay->ChangeState(GameplayStates::Racing);
    DurvantSoundsManager::ResumeForcedInTutorial();
}

void UIPausePopup::OnBackButtonAction() {
    if (UIButton* resume = ResumeButton()) resume->onReleaseEvent.Invoke(resume);
}
