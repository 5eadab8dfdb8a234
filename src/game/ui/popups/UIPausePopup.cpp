/*
 * Lays out the pause popup as it is shown and runs the ways out of it. awake attaches the handlers
 * to the buttons by name, and Signal_OnShow picks the layout from the tutorial's state. Resume,
 * restart and quit act only while this popup is at the front of the stack. Resume pops it and sets
 * the run back to Racing, while restart and quit end the mission session and then hand over to the
 * UI root. The back key takes the resume path.
 */
#include "game/ui/popups/UIPausePopup.h"

#include "data/DurvantDataLoader.h"
#include "game/ads/AdmobControl.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/online/DurvantFBLoginPopupManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "ui/framework/AdaptText.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UITextField.h"

namespace {

// The object is looked up by its tag on each call and no pointer is kept, so callers must handle
// null when no run objects exist.
DurvantGameplay* Gameplay() {
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    return managers ? managers->getComponent<DurvantGameplay>() : nullptr;
}

bool TutorialActive() {
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    return tutorial && tutorial->TutorialActive();
}

}  // namespace

void UIPausePopup::awake() {
    UIPopup::awake();
    // If the path is not found the reference stays empty, and MissionPanel() returns null.
    if (engine::Transform* panel = transform().find("content/Layout1/MissionPanelPopup")) missionPanel = &panel->gameObject();
    onShow.AddTarget(&gameObject(), "Signal_OnShow");
    Bind(resumeButton, "Signal_OnResumeRelease");
    Bind(replayButton, "Signal_OnRestartRelease");
    Bind(closeButton, "Signal_OnQuitRelease");
    Bind(helpButton, "Signal_OnHelpRelease");
}

void UIPausePopup::Bind(const engine::Ref<engine::GameObject>& object, const char* method) {
    // A button that is unset or has no UIButton is skipped, so the other buttons still get their
    // handlers.
    auto* button = object ? object->getComponent<UIButton>() : nullptr;
    if (button) button->onReleaseEvent.AddTarget(&gameObject(), method);
}

// Texts fit before the popup is drawn; the layout and the buttons' row follow the tutorial.
void UIPausePopup::Signal_OnShow(UIPopup*) {
    // The title is written first, so the fitting below works on the text that will be seen.
    ShowTitle();
    for (AdaptText* adapt : gameObject().getComponentsInChildren<AdaptText>()) adapt->update();
    const bool tutorial = TutorialActive();
    if (layout1) layout1->setActive(!tutorial);
    if (layout2) layout2->setActive(tutorial);
    PlaceButtons(tutorial);
}

void UIPausePopup::ShowTitle() {
    engine::Transform* found = transform().find("content/tfTitle");
    auto* title = found ? found->gameObject().getComponent<UITextField>() : nullptr;
    if (!title) return;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // Without the data loader the title falls back to the English word.
    title->text = loader ? loader->GetLocaleString("paused") : "PAUSED";
    title->ApplyParameters();
}

void UIPausePopup::PlaceButtons(bool tutorial) {
    const float height = tutorial ? tutorialButtonsHeight : buttonsHeight;
    for (const auto* button : {&closeButton, &replayButton, &resumeButton, &helpButton}) {
        if (!*button) continue;
        engine::Transform& at = (*button)->transform();
        const engine::Vec3 position = at.localPosition();
        // Only the height changes; x and z keep the scene's values, so the row's spacing is
        // untouched.
        at.setLocalPosition({position.x, height, position.z});
    }
    // The help button is placed like the others and then hidden, with either layout and on each
    // show.
    if (helpButton) helpButton->setActive(false);
}

void UIPausePopup::PlayClick() {
    if (engine::GameObject* sounds = engine::findWithTag("Sounds"))
        engine::send(*sounds, "PlayGeneralInterfaceSound", DurvantInterfaceSounds::InterfaceSoundsType::Click);
}

// The page swaps its resume icon back for the pause icon; popping the popup lets the clock run.
void UIPausePopup::Signal_OnResumeRelease(UIButton*) {
    UIManager* ui = UIManager::Instance();
    // A release that comes while another popup is in front, or after this one has left the stack,
    // is ignored. Without the test the PopPopup below could remove a different popup.
    if (!ui || ui->FrontPopup() != this) return;
    if (UIPage* page = ui->ActivePage()) engine::send(page->gameObject(), "ActivateResumeButton", false);
    PlayClick();
    ui->PopPopup();
    // The state changes after the popup is off the stack, so the run does not return to Racing
    // underneath it.
    if (DurvantGameplay* gameplay = Gameplay()) gameplay->ChangeState(GameplayStates::Racing);
    DurvantSoundsManager::ResumeForcedInTutorial();
}

void UIPausePopup::EndRunSession() {
    if (UIRoot* root = UIRoot::Instance()) root->EndMissionSession();
    if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->StopRallenty();
}

// The next run's first save-me is a coin offer again.
void UIPausePopup::Signal_OnRestartRelease(UIButton*) {
    const UIManager* ui = UIManager::Instance();
    if (!ui || ui->FrontPopup() != this) return;
    EndRunSession();
    // This is set before the root restarts the game, so the new run begins with it in place.
    if (DurvantGameplay* gameplay = Gameplay()) gameplay->SetFirstTimeSaveMeShown(true);
    if (UIRoot* root = UIRoot::Instance()) root->RestartFromGame();
}

void UIPausePopup::Signal_OnQuitRelease(UIButton*) {
    const UIManager* ui = UIManager::Instance();
    if (!ui || ui->FrontPopup() != this) return;
    EndRunSession();
    PlayClick();
    // The flag is raised before QuitFromGame, so code that runs during the change to the garage
    // already finds it set.
    if (DurvantFBLoginPopupManager* logins = DurvantFBLoginPopupManager::Instance()) logins->justEnteredInGarage = true;
    if (UIRoot* root = UIRoot::Instance()) root->QuitFromGame();
    ShowInterstitial();
}

void UIPausePopup::ShowInterstitial() {
    if (AdmobControl* ads = AdmobControl::s_Instance()) ads->ShowInterstitial();
}

void UIPausePopup::onEnable() {
    UIPopup::onEnable();
    const UIManager* ui = UIManager::Instance();
    if (ui && ui->IsPopupInStack(*this)) ShowInterstitial();  // when pushed, not as the scene is built
}

void UIPausePopup::Signal_OnHelpRelease(UIButton*) {
    PlayClick();
    if (UIRoot* root = UIRoot::Instance()) root->OpenHelpPopup();
}

void UIPausePopup::OnBackButtonAction() {
    auto* resume = resumeButton ? resumeButton->getComponent<UIButton>() : nullptr;
    // The back key fires the resume button's own release event, so it passes the same front-popup
    // test and takes the same steps as a touch. Without a resume button the key does nothing.
    if (resume) resume->onReleaseEvent.Invoke(resume);
}
