#include "game/ui/root/UIRoot.h"

#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/progression/MissionType.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

namespace {

void PlaySpeech(DurvantSounds::Speech line) {
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlaySpeech(line);
}

void MissionEvent(MissionType type) {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "OnGenericMissionEvent", type);
}

}  // namespace

void UIRoot::GetReferences() {
    if (!gameplayManager_) gameplayManager_ = DurvantGameplay::Instance();
    if (!interfaceSounds_) interfaceSounds_ = engine::findWithTag("Sounds");
    if (!player_ || !player_->compareTag("Player")) player_ = engine::findWithTag("Player");
}

void UIRoot::OnChangePlayerCar() { player_ = engine::findWithTag("Player"); }

std::string UIRoot::Translate(std::string_view key) const {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

void UIRoot::PlaySimpleFlyer(std::string text, std::string_view endMethod) {
    lastFlyerText_ = std::move(text);
    startRoutine(FlyerOnScreen(endMethod.empty() ? engine::MessageId() : engine::MessageId(endMethod)));
}

engine::Routine UIRoot::FlyerOnScreen(engine::MessageId endMethod) {
    co_await engine::seconds(flyerSeconds);
    if (endMethod != engine::MessageId()) engine::Engine::current().send(gameObject(), endMethod);
}

// The "item_ready" flyer has ended: "go", and at its end the race starts.
void UIRoot::OnReadyEnded() {
    GetReferences();
    if (interfaceSounds_)
        engine::send(*interfaceSounds_, "PlayGeneralInterfaceSound", DurvantInterfaceSounds::InterfaceSoundsType::Go);
    PlaySimpleFlyer(Translate("go"), "OnGoEnded");
}

void UIRoot::OnGoEnded() {
    GetReferences();
    if (player_) engine::send(*player_, "RaceStarted");
    if (gameplayManager_) engine::send(gameplayManager_->gameObject(), "RaceStarted");
    PlaySpeech(DurvantSounds::Speech::Initial);
}

void UIRoot::OnCheckpointEnter() {
    GetReferences();
    if (UISharedData* shared = getComponent<UISharedData>()) shared->IncCheckpointDistance();
    DurvantGameplay* gameplay = gameplayManager_.get();
    if (gameplay) {
        engine::send(gameplay->gameObject(), "OnChangeVehicleSpawnData");
        engine::send(gameplay->gameObject(), "OnUpdateGameplayTime", false);
    }
    if (player_) engine::send(*player_, "OnCheckpointEnter");
    const int passed = gameplay ? gameplay->CheckpointCounter() - 1 : 0;
    PlaySimpleFlyer(Translate("checkpoint") + " " + std::to_string(passed) + " " + Translate("reached"),
                    "OnCheckpointEnded");
    PlaySpeech(DurvantSounds::Speech::Checkpoint);
    MissionEvent(MissionType::CheckpointPassed);
    const PlayerKinematics* car = player_ ? player_->getComponent<PlayerKinematics>() : nullptr;
    if (car && car->TurboOn()) MissionEvent(MissionType::CheckpointPassedInTurbo);
    if (interfaceSounds_) {
        engine::send(*interfaceSounds_, "PlayCheckpointSound");
        engine::send(*interfaceSounds_, "StopEndingTimeSound");
    }
}

// Shows the seconds the checkpoint gave, whole seconds without a decimal point.
void UIRoot::OnCheckpointEnded() {
    GetReferences();
    const DurvantGameplay* gameplay = gameplayManager_.get();
    const float seconds = gameplay ? gameplay->GameplayTimeForCheckpoint() : 0.0f;
    std::string shown = std::to_string(seconds);
    shown.erase(shown.find_last_not_of('0') + 1);
    if (!shown.empty() && shown.back() == '.') shown.pop_back();
    PlaySimpleFlyer(Translate("time_extended") + " " + shown, {});
}

void UIRoot::LaunchTimeOutFlyer() { PlaySimpleFlyer(Translate("timeout"), "OnTimeOutEnded"); }

engine::Routine UIRoot::DelaySequence() {
    co_await engine::seconds(kTimeOutToSaveMeSeconds);
    GetReferences();
    if (gameplayManager_)
        if (engine::GameObject* camera = gameplayManager_->CameraObject()) engine::send(*camera, "OnFinalCameraEvent");
    if (UIManager* ui = UIManager::Instance(); ui && ui->GetPopup("SaveMePopup")) ui->PushPopup("SaveMePopup", true);
}
