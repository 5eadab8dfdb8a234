// The UI root's part in a run: ready and go, checkpoints, the time-out and the save-me offer,
// restart and quit.

#include <locale>
#include <sstream>

#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/progression/MissionType.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/UISharedData.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFlyer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

using SoundType = DurvantInterfaceSounds::InterfaceSoundsType;

namespace {

void PlaySpeech(DurvantSounds::Speech line) {
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlaySpeech(line);
}

// The event spreads from the level root's object, so without a level it is lost.
void MissionEvent(MissionType type) {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "OnGenericMissionEvent", type);
}

// A whole number of seconds shows no decimal point.
std::string ShortestNumber(float value) {
    std::ostringstream out;
    // The classic locale keeps a point as the decimal separator whatever the global locale is.
    // With the stream's default format, 20.0f gives "20" and 7.5f gives "7.5".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

void StopRunningTutorial() {
    DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    if (tutorial && tutorial->TutorialActive()) tutorial->StopTutorial();
}

// Removes whatever is on top without checking its name, so callers must know what is in front.
void PopFrontPopup() {
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
}

}  // namespace

// ---- Ready and go

// The "item_ready" flyer has ended: "go", and at its end the race starts.
void UIRoot::OnReadyEnded(UIFlyer* flyer) {
    // Unsubscribing comes before the next flyer is launched. RemoveTarget names the object and not
    // the method, so if the same flyer were used again, a later call could strip the new
    // subscription too.
    if (flyer) flyer->onEnd.RemoveTarget(&gameObject());
    GetReferences();
    if (interfaceSounds) engine::send(*interfaceSounds, "PlayGeneralInterfaceSound", SoundType::Go);
    PlaySimpleFlyer(Translate("go"), "OnGoEnded");
}

void UIRoot::OnGoEnded(UIFlyer* flyer) {
    if (flyer) flyer->onEnd.RemoveTarget(&gameObject());
    GetReferences();
    // The player and the run controller are told separately, and either one is skipped if its
    // reference is null.
    if (player) engine::send(*player, "RaceStarted");
    if (gameplayManager) engine::send(gameplayManager->gameObject(), "RaceStarted");
    PlaySpeech(DurvantSounds::Speech::Initial);
}

// ---- Checkpoints

void UIRoot::OnCheckpointEnter() {
    // Refreshes the references before use; each is still tested for null below.
    GetReferences();
    if (UIHUDGO) engine::send(*UIHUDGO, "StartProgressBarAnimation");
    if (UISharedData* shared = getComponent<UISharedData>()) shared->IncCheckpointDistance();
    DurvantGameplay* gameplay = gameplayManager.get();
    if (gameplay) {
        engine::send(gameplay->gameObject(), "OnChangeVehicleSpawnData");
        engine::send(gameplay->gameObject(), "OnUpdateGameplayTime", false);
    }
    if (player) engine::send(*player, "OnCheckpointEnter");
    // The counter runs one ahead of the number shown: 4 is announced as checkpoint 3. It is read
    // after the run controller has been sent its messages. Without a controller the number is 0.
    const int passed = gameplay ? gameplay->CheckpointCounter() - 1 : 0;
    PlaySimpleFlyer(Translate("checkpoint") + " " + std::to_string(passed) + " " + Translate("reached"),
                    "OnCheckpointEnded");
    PlaySpeech(DurvantSounds::Speech::Checkpoint);
    MissionEvent(MissionType::CheckpointPassed);
    // A checkpoint passed under turbo sends both events, so it counts for missions of either kind.
    if (playerKinematics && playerKinematics->TurboOn()) MissionEvent(MissionType::CheckpointPassedInTurbo);
    if (interfaceSounds) {
        engine::send(*interfaceSounds, "PlayCheckpointSound");
        // Stops the running-out warning, which could otherwise sound on into the extended time.
        engine::send(*interfaceSounds, "StopEndingTimeSound");
    }
}

// Second link of the checkpoint chain: it runs when the "reached" flyer ends, so the two messages
// appear one after the other.
void UIRoot::OnCheckpointEnded(UIFlyer* flyer) {
    if (flyer) flyer->onEnd.RemoveTarget(&gameObject());
    GetReferences();
    const float seconds = gameplayManager ? gameplayManager->GameplayTimeForCheckpoint() : 0.0f;
    // The empty method name ends the chain: nothing is called when this flyer finishes.
    PlaySimpleFlyer(Translate("time_extended") + " " + ShortestNumber(seconds), {});
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlayMetersOk();
}

// ---- The time-out and the save-me offer

void UIRoot::LaunchTimeOutFlyer() { PlaySimpleFlyer(Translate("timeout"), "OnTimeOutEnded"); }

// The reward sequence waits for the flyer's end, so the message is seen in full first.
void UIRoot::OnTimeOutEnded(UIFlyer* flyer) {
    if (flyer) flyer->onEnd.RemoveTarget(&gameObject());
    GoToRewardSequence();
}

// Engine time: a pause within the 1.2 s delays the offer by as long.
engine::Routine UIRoot::DelaySequence() {
    co_await engine::seconds(kTimeOutToSaveMeSeconds);
    // Fetched after the wait, since the objects may have changed during it.
    GetReferences();
    if (gameplayManager)
        if (engine::GameObject* camera = gameplayManager->CameraObject()) engine::send(*camera, "OnFinalCameraEvent");
    // The session is closed before the offer is shown, not after the player answers it.
    EndMissionSession();
    if (UIManager* ui = UIManager::Instance()) ui->PushPopup("SaveMePopup", true);
}

// ---- Restart and quit

// The run's distance goes to the distance achievements.
void UIRoot::EndMissionSession() {
    if (DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance())
        engine::send(missions->gameObject(), "OnEndSession");
}

// With fuel (or a freeze) the run starts again from the booster shop; without, the player goes
// to the garage and is offered fuel. Without a fuel manager nothing holds the restart back.
void UIRoot::RestartFromGame() {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    // An active freeze permits a restart even at 0 fuel.
    if (!fuel || fuel->Fuel() > 0 || fuel->IsFuelFreezeActive()) {
        // A reward sequence still pending could otherwise take the player to the reward page in
        // the middle of the new run.
        StopGoingRewardIfNecessary();
        GetReferences();
        if (interfaceSounds) engine::send(*interfaceSounds, "PlayGeneralInterfaceSound", SoundType::Click);
        PopFrontPopup();
        StopRunningTutorial();
        // The restart itself is left to the garage page, which is looked up by name because it
        // need not be the active page.
        if (const UIManager* ui = UIManager::Instance())
            if (UIPage* garage = ui->GetPage("GaragePage"))
                if (auto* page = garage->gameObject().getComponent<UIGaragePage>()) page->RestartSession();
        return;
    }
    StopGoingRewardIfNecessary();
    StopRunningTutorial();
    // Has to come before a fuel popup is opened: it pops the front popup, which would then be the
    // offer itself.
    QuitFromGame();
    const DurvantDailyBonusManager* dailyBonus = DurvantDailyBonusManager::Instance();
    // When the first-time mission popup is due, the fuel offer is left out.
    if (dailyBonus && dailyBonus->ShowFirstTimeMissionPopup) return;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // The gift needs all three: fuel finished for the first time, a loaded data loader, and the
    // gift enabled in it. Otherwise the ordinary refill is offered.
    const bool gift = PlayerPersistentData::Instance().FirstTimeFuelFinished() && loader && loader->GetFirstFuelGiftEnabled();
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OpenPopup(gift ? "FuelGiftPopup" : "FuelRefillPopup");
}

// Leaves at once, without waiting for exit animations as GoToPageAfterExit does; the transition
// manager only hears of the completed change.
void UIRoot::QuitFromGame() {
    PopFrontPopup();
    StopRunningTutorial();
    // A flyer left running could still call its end handler in the garage; the time-out flyer's
    // would start the reward sequence there.
    StopSimpleFlyers();
    GetReferences();
    // The run goes off game before the page changes, and the environment is reset last, once the
    // garage has replaced the in-game page.
    if (gameplayManager) gameplayManager->ChangeState(GameplayStates::Offgame);
    StopGoingRewardIfNecessary();
    if (UIManager* ui = UIManager::Instance()) ui->GoToPage("GaragePage");
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OnPageChanged("GaragePage", "InGamePage");
    if (gameplayManager) engine::send(gameplayManager->gameObject(), "ResetEnvironment");
}

// The type picks the question and the method that the OK button will call on this object; a type
// without a case opens nothing.
void UIRoot::ShowAreYouSurePopup(AreYouSureType type, engine::GameObject* /*target*/) {
    std::string_view messageKey, okMethod;
    switch (type) {
        case AreYouSureType::Restart: messageKey = "web_restart_game", okMethod = "Signal_OnRestart"; break;
        case AreYouSureType::Exit: messageKey = "quit_confirm", okMethod = "Signal_OnExit"; break;
        default: return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->PushPopup("AreYouSurePopup", true);
    UIPopup* front = ui->FrontPopup();
    // Other popups use the same child paths, "SinglePopup" among them, so without this test the
    // texts and the handler could land on the wrong one.
    if (!front || front->gameObject().name() != "AreYouSurePopup") return;
    engine::Transform& popup = front->transform();
    // A path that leads to no text field is passed over silently.
    auto setText = [&popup](std::string_view path, const std::string& text, bool apply) {
        engine::Transform* found = popup.find(path);
        auto* field = found ? found->gameObject().getComponent<UITextField>() : nullptr;
        if (!field) return;
        field->text = text;
        if (apply) field->ApplyParameters();
    };
    setText("content/OkButton/TextField", Translate("yes"), true);
    setText("content/CancelButton/TextField", Translate("no"), false);
    setText("content/popupTextField", Translate(messageKey), false);
    engine::Transform* ok = popup.find("content/OkButton");
    if (auto* button = ok ? ok->gameObject().getComponent<UIButton>() : nullptr) {
        // The popup may still carry the handler of an earlier question. Without the removal,
        // asking about exit and then about restart could make one press run both handlers.
        button->onReleaseEvent.RemoveTarget(&gameObject());
        button->onReleaseEvent.AddTarget(&gameObject(), okMethod);
    }
}

// Two popups are popped on this way: the confirmation here, and then the one beneath it inside
// RestartFromGame or the QuitFromGame it may call.
void UIRoot::Signal_OnRestart(UIButton* /*button*/) {
    EndMissionSession();
    if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->StopRallenty();
    PopFrontPopup();
    RestartFromGame();
}

// Takes the same steps as the restart, and QuitFromGame likewise pops the popup below the
// confirmation.
void UIRoot::Signal_OnExit(UIButton* /*button*/) {
    EndMissionSession();
    if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->StopRallenty();
    PopFrontPopup();
    QuitFromGame();
}
