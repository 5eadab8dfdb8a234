#include "game/startup/DurvantCore.h"

#include "core/level/LevelRoot.h"
#include "core/native/AndroidUtils.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/run/DurvantGameplay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void DurvantCore::awake() { PlayerPersistentData::Instance().Load(); }

void DurvantCore::start() {
    // The desktop loop caps the frame rate at 60 and the screen has no sleep of its own to hold off.
    if (LevelRoot* level = LevelRoot::Instance()) level->Initialize();
    else engine::logWarning("DurvantCore: no level root to initialise");
    engine::logInfo("App Version: ", AndroidUtils::GetVersionName());
    if (UITextField* text = fpsText.get()) text->gameObject().setActive(false);
}

void DurvantCore::update() {
    // The first use parses the game data, so it is loaded by the first frame at the latest.
    DurvantDataLoader::Instance();
}

void DurvantCore::onApplicationPause(bool paused) {
    if (!paused) {
        PlayerPersistentData::Instance().Load();
        startRoutine("UpdateDeviceMusicPlayingDelayed");
        return;
    }
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (!profile.Save(true)) engine::logError("DurvantCore: the profile could not be saved on pause");
    profile.SaveCars();
    PauseTheRun();
}

void DurvantCore::PauseTheRun() {
    UIManager* ui = UIManager::Get();
    if (!ui || ui->ActivePageName() != "IngamePage" || ui->FrontPopup() || ui->BringPopupToFront("PausePopup")) return;
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
        if (auto* gameplay = managers->getComponent<DurvantGameplay>()) gameplay->ChangeState(GameplayStates::Paused);
    ui->PushPopup("PausePopup", true);
}

engine::Routine DurvantCore::UpdateDeviceMusicPlayingDelayed() {
    co_await engine::endOfFrame();
    if (DurvantSoundsManager* sounds = DurvantSoundsManager::Instance()) sounds->UpdateDeviceMusicPlaying();
}
