// The in-run page's touch zones, turbo and pause buttons, back key and debug buttons.
#include "game/ui/root/UIIngamePage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/DurvantUtils.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "core/math/QRTEasing.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/MasterClock.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerInputs.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFlyer.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

namespace {

// Folds two cases into one null result, no tutorial manager and a manager whose tutorial is not
// running, so the release handlers below need a single test before they report a tap.
DurvantTutorialManager* ActiveTutorial() {
    DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    return tutorial && tutorial->TutorialActive() ? tutorial : nullptr;
}

}  // namespace

// The button is hidden even when there is no PlayerInputs to take the boost, so one press uses it
// up either way.
void UIIngamePage::TurboButton() {
    if (PlayerInputs* inputs = PlayerInputs::Instance()) inputs->TurboBoost();
    if (BoostBtn) BoostBtn->setActive(false);
}

// Serves the tutorial's tap-anywhere step alone; unlike the left and right handlers it sends
// nothing to the car.
void UIIngamePage::Signal_OnAllScreenReleased(UIButton*) {
    if (DurvantTutorialManager* tutorial = ActiveTutorial())
        tutorial->OnInputProcessed(DurvantTutorialManager::TutorialActions::TapEverywhere);
}

// A release counts as the tutorial's tap on that side before the car hears it.
void UIIngamePage::Signal_OnLeftReleased(UIButton*) {
    if (DurvantTutorialManager* tutorial = ActiveTutorial())
        tutorial->OnInputProcessed(DurvantTutorialManager::TutorialActions::TapLeft);
    // Sent whether or not a tutorial runs, so the car hears of the release in both cases.
    ToCar("OnLeftInputUp");
}

// Mirrors the left side: the tutorial is told first, then the car.
void UIIngamePage::Signal_OnRightReleased(UIButton*) {
    if (DurvantTutorialManager* tutorial = ActiveTutorial())
        tutorial->OnInputProcessed(DurvantTutorialManager::TutorialActions::TapRight);
    ToCar("OnRightInputUp");
}

// The car is looked up through the running gameplay on each call instead of being kept, so a
// release that comes with no run or no car is dropped quietly. The message goes by name to the
// car's game object, so the strings passed here must match the names its components handle.
void UIIngamePage::ToCar(std::string_view message) {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (PlayerKinematics* car = gameplay ? gameplay->PlayerKinematics() : nullptr) engine::send(car->gameObject(), message);
}

void UIIngamePage::PlayClick() {
    if (engine::GameObject* sounds = engine::findWithTag("Sounds"))
        engine::send(*sounds, "PlayGeneralInterfaceSound", DurvantInterfaceSounds::InterfaceSoundsType::Click);
}

// The routine is started by name, so renaming PauseGameTask means changing this string too.
void UIIngamePage::Signal_OnPauseRelease(UIButton*) { startRoutine("PauseGameTask"); }

engine::Routine UIIngamePage::PauseGameTask() {
    PlayClick();
    // The click is requested first and the rest waits for the end of the frame, so the state
    // change, the button swap and the popup come after this frame's other work.
    co_await engine::endOfFrame();
    if (const UISharedData* shared = SharedData()) ShowMeters(shared->InterfaceDistance());
    if (DurvantGameplay* gameplay = DurvantGameplay::Instance()) gameplay->ChangeState(DurvantGameplay::GameplayStates::Paused);
    ActivateResumeButton(true);
    if (UIManager* ui = UIManager::Instance()) ui->PushPopup("PausePopup", true);
    DurvantSoundsManager::PauseForcedInTutorial();
}

// Undoes PauseGameTask without waiting a frame: the buttons swap back, the popup pushed there is
// popped, and then the run returns to Racing. A pop with no matching push would take some other
// popup off, so the two must stay paired.
void UIIngamePage::Signal_OnResumeRelease(UIButton*) {
    ActivateResumeButton(false);
    PlayClick();
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
        if (DurvantGameplay* gameplay = managers->getComponent<DurvantGameplay>())
            gameplay->ChangeState(DurvantGameplay::GameplayStates::Racing);
    DurvantSoundsManager::ResumeForcedInTutorial();
}

// The flag is recorded even if a button is missing. With both present exactly one of them is
// active, since they receive opposite values.
void UIIngamePage::ActivateResumeButton(bool activate) {
    resumeButtonShown_ = activate;
    if (pauseButton_) pauseButton_->gameObject().setActive(!activate);
    if (resumeButton_) resumeButton_->gameObject().setActive(activate);
}

// Goes through the pause button's own release event, so the back key runs whatever a tap on that
// button would run; without a pause button the key does nothing.
void UIIngamePage::OnBackButtonAction() {
    if (pauseButton_) pauseButton_->onReleaseEvent.Invoke(pauseButton_.get());
}

// Acts on the return to the app, not on leaving it, so that a zone held when the app was suspended
// does not stay pressed.
void UIIngamePage::onApplicationPause(bool paused) {
    if (!paused) ForceLeftRightButtonsReleaseIfPressed();
}

void UIIngamePage::ForceLeftRightButtonsReleaseIfPressed() {
    for (UIButton* zone : {leftAllScreenButton.get(), rightAllScreenButton.get()}) {
        if (!zone) continue;
        const UIButton::StateType state = zone->State();
        // Just the two touched states are put back to Normal; a zone in any other state is left as
        // it is.
        if (state == UIButton::StateType::MouseOver || state == UIButton::StateType::Pressed)
            zone->SetState(UIButton::StateType::Normal);
    }
}

// ChangeCamera is called inside the innermost check, so a button without a tfTextfield child that
// holds a text field leaves the camera unchanged. Its return value becomes the button's label.
void UIIngamePage::Signal_OnTestCameraRelease(UIButton* button) {
    engine::GameObject* cameraObject = engine::findWithTag("MainCamera");
    FollowCharacter* camera = cameraObject ? cameraObject->getComponent<FollowCharacter>() : nullptr;
    if (!camera || !button) return;
    if (engine::Transform* label = button->transform().find("tfTextfield"))
        if (UITextField* field = label->gameObject().getComponent<UITextField>()) {
            field->text = camera->ChangeCamera();
            field->ApplyParameters();
        }
}

#ifndef NDEBUG
// Compiled only when NDEBUG is not defined, so any code that names this handler needs the same
// guard.
void UIIngamePage::Signal_OnCheatRelease(UIButton*) {
    if (DurvantGameplay* gameplay = DurvantGameplay::Instance()) gameplay->SetGameplayTime(2);
}
#endif
