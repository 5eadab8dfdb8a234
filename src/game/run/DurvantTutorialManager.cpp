/*
 * Runs the driving tutorial as a chain of popups that slow the game down, pause it and wait for a
 * tap. Initialize starts in FreeDrive, where OnInputProcessed counts taps until ShowPopup opens
 * the first popup. ShowPopup picks the text and the awaited tap from currentTutorialStep and
 * records the lesson in currentTutorial; DisplayPopup shows it and starts the slow-down. An
 * accepted tap leads to GoNextStep, which restores time, moves the step on and sets nextTutorial,
 * the value that the spawn queries AvoidSpawnTraffic and CanSpawnTrucks read.
 * UpdateSkippableTutorialTimer and UpdateTutorial must be called regularly for the tap hints and
 * the spawn delays to advance.
 */
#include "game/run/DurvantTutorialManager.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/InterpolatedTimeEffects.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

namespace {

// Lanes are numbered from the left. In an outermost lane only one direction is left to steer,
// which UpdateSkippableTutorialTimer takes into account.
constexpr int kLeftmostLane = 0;
constexpr int kRightmostLane = 4;
constexpr float kWarningDelaySeconds = 0.1f;

// Body, title and the tap each step's popup waits for.
struct StepPopup {
    const char* body;
    const char* title;
};
// Indexed by currentTutorialStep, and its length is the upper limit in ShowPopup. The rows must
// stay in the order of the cases there; an added row without its own case would be handled as the
// End step.
constexpr StepPopup kStepPopups[] = {
    {"popup_tutorial_beginningright", "popup_tutorial_subtitle1"},
    {"popup_tutorial_beginningleft", "popup_tutorial_subtitle2"},
    {"popup_tutorial_bolts", "popup_tutorial_subtitle3"},
    {"popup_tutorial_specialvehicles", "popup_tutorial_subtitle4"},
    {"popup_tutorial_end", "popup_tutorial_subtitle5"},
};

UIIngamePage* IngamePage() { return UIIngamePage::Instance(); }

}  // namespace

// The master pause would outlast this component, so it is lifted here, but only if the tutorial
// took it; pauses made by others are left alone.
void DurvantTutorialManager::onDestroy() {
    if (masterPausedByTutorial_)
        if (TimeManager* time = TimeManager::Instance()) time->MasterSource()->Resume();
    masterPausedByTutorial_ = false;
    Base::onDestroy();
}

bool DurvantTutorialManager::TutorialActiveAndIngame() const {
    if (!tutorialActive) return false;
    const UIManager* ui = UIManager::Instance();
    const UIPage* page = ui ? ui->ActivePage() : nullptr;
    return page && page->gameObject().name() == "IngamePage";
}

// True from the tap on the first popup, which sets nextTutorial to SingleSlipstream, until the tap
// on the Turbo popup, which sets it to Trucks.
bool DurvantTutorialManager::AvoidSpawnTraffic() const {
    return tutorialActive && (nextTutorial == TutorialType::SingleSlipstream || nextTutorial == TutorialType::Turbo);
}

// ---------------------------------------------------------------- stored flag

void DurvantTutorialManager::Load() { tutorialActive = EncryptedPlayerPrefs::GetInt(kStoredKey, 1) == 1; }

// Load reads a missing key as 1, so the tutorial is active until a 0 has been stored.
void DurvantTutorialManager::Save() { EncryptedPlayerPrefs::SetInt(kStoredKey, tutorialActive ? 1 : 0); }

// ---------------------------------------------------------------- start

void DurvantTutorialManager::FindReferences() {
    // Fills only the references that are still empty, so it can be called repeatedly and keeps
    // those already set. Whatever is not found stays empty, and the users test for that.
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    if (!gameplayManager && managers) gameplayManager = managers->getComponent<DurvantGameplay>();
    if (!spawnManager && managers) spawnManager = managers->getComponent<DurvantSpawnManager>();
    if (!uiManager) uiManager = UIManager::Instance();
    if (!playerKin)
        if (engine::GameObject* car = engine::findWithTag("Player")) playerKin = car->getComponent<PlayerKinematics>();
}

void DurvantTutorialManager::Initialize() {
    FindReferences();
    tutorialStopped = false;
    // A negative value means that no popup is counting down.
    unskippableTimer = -1;
    freezeControls = false;
    nextTutorialSpawnFlag = true;
    nextTutorialSpawnIndex = 0;
    // UpdateTutorial counts these delays down in place, so each start needs a fresh copy of the
    // reference values.
    nextTutorialTimer = nextTutorialTimerRef;

    currentTutorial = TutorialType::FreeDrive;
    currentTutorialStep = 0;
    currentAction = TutorialActions::None;
    inputDxCounter = inputSxCounter = 0;
    playerLaneDelta = 0;
    carsList.clear();
    nextTutorial = TutorialType::AvoidFirstCar;

    ActivateIngameArrows(true);
    if (UIRoot* root = UIRoot::Instance()) root->SetupBackground(Environments::Europe);
    if (DurvantSpawnManager* spawner = spawnManager.get()) spawner->SpawnTrafficRandomly(-150, 8, 20);

    // The warning popup replaces the arrows switched on just above. Clearing the flag keeps the
    // next Initialize from showing the popup again.
    if (locationAndCarChanged) {
        ActivateIngameArrows(false);
        startRoutine("ShowWarningPopup");
        locationAndCarChanged = false;
    }
}

engine::Routine DurvantTutorialManager::ShowWarningPopup() {
    // The UI manager is fetched after the wait, since it may have gone in the meantime.
    co_await engine::seconds(kWarningDelaySeconds);
    UIManager* ui = uiManager.get();
    if (!ui) co_return;
    ui->PushPopup("InitialTutorialPopup", false);
    // SetFrontPopupText writes to whichever popup is in front, so the push has to come first.
    SetFrontPopupText("content/popupTitle", Text("popup_tutorial_warning_title"));
    SetFrontPopupText("content/popupTextField", Text("popup_tutorial_warning"));
    SetFrontPopupText("content/OkButton", Text("ok"));
}

// ---------------------------------------------------------------- taps and popups

void DurvantTutorialManager::OnInputProcessed(TutorialActions type) {
    if (!tutorialActive) return;
    if (currentTutorial == TutorialType::FreeDrive) {
        // Any action other than TapLeft counts as a right tap here. The comparison below is
        // strict, so each side needs one tap more than kFreeDriveTaps; with a limit of 2, the
        // third tap would count.
        ++(type == TutorialActions::TapLeft ? inputSxCounter : inputDxCounter);
        if (inputSxCounter > kFreeDriveTaps && inputDxCounter > kFreeDriveTaps) ShowPopup();
        return;
    }
    const bool awaited = type == currentAction || currentAction == TutorialActions::TapEverywhere;
    // None means that no popup is waiting, so taps while driving between popups are ignored.
    if (currentAction == TutorialActions::None || !awaited || !CanBeSkipped()) return;
    // Stored before the step changes, because the SingleSlipstream case in GoNextStep reads it to
    // choose the side.
    playerAction = type;
    GoNextStep();
}

void DurvantTutorialManager::ShowPopup() {
    if (currentTutorialStep < 0 || currentTutorialStep >= static_cast<int>(std::size(kStepPopups))) return;
    // Restarts the time during which the new popup cannot be dismissed.
    unskippableTimer = unskippablePopupTime;
    const StepPopup& texts = kStepPopups[currentTutorialStep];
    switch (currentTutorialStep) {
        case 0:
            currentAction = TutorialActions::TapEverywhere;
            currentTutorial = TutorialType::AvoidFirstCar;
            ActivateIngameArrows(false);
            DisplayPopup(texts.body, texts.title);
            break;
        case 1:
            // A first value only; once the countdown ends, UpdateSkippableTutorialTimer replaces
            // it according to the car's lane.
            currentAction = TutorialActions::TapRight;
            currentTutorial = TutorialType::SingleSlipstream;
            DisplayPopup(texts.body, texts.title);
            break;
        case 2:
            currentAction = TutorialActions::TapEverywhere;
            currentTutorial = TutorialType::Turbo;
            ActivateIngameArrows(false);
            DisplayPopup(texts.body, texts.title);
            break;
        case 3:
            currentAction = TutorialActions::TapEverywhere;
            currentTutorial = TutorialType::Trucks;
            ActivateIngameArrows(false);
            DisplayPopup(texts.body, texts.title);
            if (DurvantSpawnManager* spawner = spawnManager.get()) spawner->SpawnTrafficRandomly(100, 2, 20);
            break;
        // Reached only with step 4, as the range check above has turned away everything past the
        // table. The special vehicle text hidden here is shown again by GoNextStep when the End
        // popup is answered.
        default:
            currentAction = TutorialActions::TapEverywhere;
            currentTutorial = TutorialType::End;
            ActivateIngameArrows(false);
            if (UIIngamePage* page = IngamePage()) page->ActivateSpecialVehicleTextForTutorial(false);
            DisplayPopup(texts.body, texts.title);
            break;
    }
}

void DurvantTutorialManager::DisplayPopup(std::string_view body, std::string_view title) {
    // Set even if no popup can be shown below, so the slow-down and the awaited tap work in that
    // case too.
    wasTutorialActive = tutorialActive = tutorialOnScreen = true;
    FindReferences();
    if (!tutPopup)
        if (UIRoot* root = UIRoot::Instance())
            if (engine::Transform* popup = root->transform().find("TutorialPopup")) tutPopup = &popup->gameObject();
    if (UIManager* ui = uiManager.get(); ui && tutPopup) {
        // The popup must not pause by itself: the slow-down has to play first, and DelayedPause
        // then stops the game.
        if (auto* popup = tutPopup->getComponent<UIPopup>()) popup->pausesGame = false;
        ui->PushPopup("TutorialPopup", true);
        SetFrontPopupText("content/popupTextField", Text(body));
        const std::string titleText = Text(title);
        // Text returns the key itself when there is no data loader. A title equal to its key is
        // taken as untranslated, and the general tutorial title is used instead.
        SetFrontPopupText("content/popupTitle", titleText != title ? titleText : Text("popup_tutorial_title"));
    } else {
        engine::logWarning("DurvantTutorialManager: no \"TutorialPopup\" under the UI root to show ", body);
    }

    // Must be set before the routine starts, since DelayedPause gives up when it finds this false.
    inRallenty = true;
    if (InterpolatedTimeEffects* effects = InterpolatedTimeEffects::Instance())
        effects->AddInterpEffect(kSlowDownSeconds, 1, kSlowestFactor);
    // A wait left over from an earlier popup would otherwise pause the game too soon for this one.
    stopRoutine("DelayedPause");
    startRoutine("DelayedPause");
    if (UIManager* ui = uiManager.get()) engine::broadcast(ui->gameObject(), "OnTutorialPopupShown");
}

// Pauses the master time once the slow-down has run its length. It waits on UI time, or on real
// time when there is none, rather than on the master time being slowed.
engine::Routine DurvantTutorialManager::DelayedPause() {
    if (UIManager* ui = uiManager.get(); ui && ui->UITimeSource()) {
        const float start = ui->UITimeSource()->TotalTime();
        co_await engine::until([manager = uiManager, start] {
            const UIManager* now = manager.get();
            // The wait also ends when the UI manager disappears, so the routine cannot hang on it.
            return !now || now->UITimeSource()->TotalTime() - start >= kSlowDownSeconds;
        });
    } else {
        co_await engine::realSeconds(kSlowDownSeconds);
    }
    // The player may have tapped during the wait. The second test keeps it to one Pause for the
    // single Resume that EndSlowDown or onDestroy will make.
    if (!inRallenty || masterPausedByTutorial_) co_return;
    if (TimeManager* time = TimeManager::Instance()) {
        time->MasterSource()->Pause();
        masterPausedByTutorial_ = true;
    }
}

void DurvantTutorialManager::UpdateSkippableTutorialTimer() {
    if (!tutorialActive || unskippableTimer < 0 || !TutorialActiveAndIngame()) return;
    const UIManager* ui = uiManager.get() ? uiManager.get() : UIManager::Instance();
    // Without a UI time source the step is 0 and the countdown stands still.
    unskippableTimer -= ui && ui->UITimeSource() ? ui->UITimeSource()->DeltaTime() : 0.f;
    // What follows runs once per popup: with 0.01 left and a step of 0.016 the timer becomes
    // -0.006, and the next call returns at the top.
    if (unskippableTimer >= 0) return;
    UIIngamePage* page = IngamePage();
    if (currentTutorialStep != 1) {
        if (page) page->ActivateTapToContinue(true);
        return;
    }
    // With no car known, the middle lane is assumed, which offers both directions.
    const int lane = playerKin ? playerKin->CurrentLane() : 2;
    if (lane == kLeftmostLane) {
        if (page) page->ActivateArrows(true, 1);
        currentAction = TutorialActions::TapRight;
    } else if (lane == kRightmostLane) {
        if (page) page->ActivateArrows(true, -1);
        currentAction = TutorialActions::TapLeft;
    } else {
        ActivateIngameArrows(true);
        currentAction = TutorialActions::TapEverywhere;
    }
}

// ---------------------------------------------------------------- steps

void DurvantTutorialManager::EndSlowDown() {
    // Can be called at any time, even with no slow-down running. Stopping the routine prevents a
    // late pause after the popup has been answered, and master time is resumed only if the
    // tutorial had paused it.
    inRallenty = false;
    stopRoutine("DelayedPause");
    if (InterpolatedTimeEffects* effects = InterpolatedTimeEffects::Instance()) effects->RemoveAllInterpEffects();
    if (masterPausedByTutorial_) {
        if (TimeManager* time = TimeManager::Instance()) time->MasterSource()->Resume();
        masterPausedByTutorial_ = false;
    }
}

void DurvantTutorialManager::GoNextStep() {
    EndSlowDown();
    // Eases the speed from 0.2 back to 1 over a quarter of a second. It has to follow EndSlowDown,
    // which removes all time effects and would take this one away as well.
    if (InterpolatedTimeEffects* effects = InterpolatedTimeEffects::Instance()) effects->AddInterpEffect(0.25f, 0.2f, 1);
    currentAction = TutorialActions::None;
    tutorialOnScreen = false;
    // The step now points to the next popup, while currentTutorial still names the one just
    // answered, and that is what the switch below acts on.
    ++currentTutorialStep;
    UIIngamePage* page = IngamePage();
    if (page) page->ActivateTapToContinue(false);

    switch (currentTutorial) {
        case TutorialType::AvoidFirstCar:
            PopTutorialPopup();
            nextTutorial = TutorialType::SingleSlipstream;
            ActivateIngameArrows(false);
            freezeControls = true;
            if (spawnManager) engine::send(spawnManager->gameObject(), "OnTutorialChange", TutorialType::SingleSlipstream);
            break;
        case TutorialType::SingleSlipstream:
            carsList.clear();
            PopTutorialPopup();
            nextTutorial = TutorialType::Turbo;
            ActivateIngameArrows(false);
            freezeControls = true;
            // -1 is left and 1 is right; everything but TapLeft goes right. The car is then told
            // to make that one lane change itself while freezeControls is set.
            playerLaneDelta = playerAction == TutorialActions::TapLeft ? -1 : 1;
            if (PlayerKinematics* car = playerKin.get()) {
                if (playerLaneDelta < 0) car->SetForceOneLaneSx(true);
                else car->SetForceOneLaneDx(true);
            }
            if (spawnManager) engine::send(spawnManager->gameObject(), "OnTutorialChange", TutorialType::Turbo);
            break;
        case TutorialType::Turbo:
            PopTutorialPopup();
            nextTutorial = TutorialType::Trucks;
            if (page) {
                page->ActivateArrowBlink(false, -1);
                page->ActivateArrowBlink(false, 1);
            }
            break;
        case TutorialType::Trucks:
            PopTutorialPopup();
            carsList.clear();
            nextTutorial = TutorialType::None;
            ActivateIngameArrows(true);
            break;
        case TutorialType::End:
            PopTutorialPopup();
            nextTutorial = TutorialType::None;
            ActivateIngameArrows(true);
            if (page) page->ActivateSpecialVehicleTextForTutorial(true);
            // The test lets the ready-go sequence start only once. Resetting the step makes a
            // later tutorial begin with the first popup.
            if (tutorialActive) {
                tutorialActive = false;
                currentTutorialStep = 0;
                freezeControls = false;
                if (DurvantGameplay* gameplay = gameplayManager.get()) gameplay->StartReadyGoSequence();
            }
            break;
        default:
            break;
    }
}

// Leaves tutorialActive and any slow-down as they are; time is restored separately by
// StopRallenty.
void DurvantTutorialManager::StopTutorial() {
    PopTutorialPopup();
    currentAction = TutorialActions::None;
    tutorialOnScreen = false;
    currentTutorialStep = 0;
    tutorialStopped = true;
    if (UIIngamePage* page = IngamePage()) {
        page->ActivateArrowBlink(false, -1);
        page->ActivateArrowBlink(false, 1);
    }
}

void DurvantTutorialManager::StopRallenty() {
    EndSlowDown();
}

// ---------------------------------------------------------------- scripted spawns

void DurvantTutorialManager::UpdateTutorial(float dt) {
    // Counts down one delay at a time, the one at nextTutorialSpawnIndex. With 0.01 left and dt =
    // 0.02 it drops to -0.01 and raises the flag; later calls then return early until
    // ResetTutorialTimer moves on to the next delay.
    if (nextTutorialSpawnIndex < 0 || nextTutorialSpawnIndex >= static_cast<int>(nextTutorialTimer.size())) return;
    float& delay = nextTutorialTimer[static_cast<std::size_t>(nextTutorialSpawnIndex)];
    if (delay <= 0) return;
    delay -= dt;
    if (delay < 0) nextTutorialSpawnFlag = true;
}

void DurvantTutorialManager::ResetTutorialTimer() {
    nextTutorialSpawnFlag = false;
    // May run past the last delay, which UpdateTutorial accepts and then does nothing.
    ++nextTutorialSpawnIndex;
}

// Asking uses up the permission: a true answer sets the flag, so further calls return false until
// ResetTutorialTimer clears it.
bool DurvantTutorialManager::CanSpawnTrucks() {
    if (!tutorialActive || nextTutorial != TutorialType::Trucks || nextTutorialSpawnFlag) return false;
    nextTutorialSpawnFlag = true;
    return true;
}

// Compares the objects themselves, not their names. GoNextStep empties the list after the
// slipstream and truck popups, and from then on no car matches until new ones are listed.
bool DurvantTutorialManager::IsCurrentTutorialCar(const engine::GameObject& car) const {
    return std::any_of(carsList.begin(), carsList.end(),
                       [&car](const engine::Ref<engine::GameObject>& listed) { return listed.get() == &car; });
}

// ---------------------------------------------------------------- UI

void DurvantTutorialManager::ActivateIngameArrows(bool active) {
    UIIngamePage* page = IngamePage();
    if (!page) return;
    // -1 addresses the left arrow and 1 the right one.
    page->ActivateArrows(active, -1);
    page->ActivateArrows(active, 1);
}

void DurvantTutorialManager::PopTutorialPopup() {
    // Pops through the manager without naming a popup, so it relies on the tutorial's own being
    // the one in front.
    if (UIManager* ui = uiManager.get() ? uiManager.get() : UIManager::Instance()) ui->PopPopup();
}

// The path is relative to the front popup. If the popup, the child or its text field is missing,
// the text is silently dropped.
void DurvantTutorialManager::SetFrontPopupText(std::string_view path, const std::string& text) const {
    const UIManager* ui = uiManager.get();
    UIPopup* popup = ui ? ui->FrontPopup() : nullptr;
    engine::Transform* child = popup ? popup->transform().find(path) : nullptr;
    UITextField* field = child ? child->gameObject().getComponentInChildren<UITextField>(true) : nullptr;
    if (field) field->text = text;
}

std::string DurvantTutorialManager::Text(std::string_view key) const {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetLocaleString(key) : std::string(key);
}
