/*
 * Drives a run from the menus to the race and back. ChangeState moves between the game states,
 * whose entry actions send messages to the level, environment, car and sounds, while update
 * advances the countdown and the timed effects; a negative timer or ratio there means the effect
 * is off. awake reads the tunables and publishes the instance, start finds the neighbouring
 * components and makes the blink sound's source, and InitializeGameplay looks up the managers that
 * later calls use. OnInitGameplayTime and RaceStarted prepare the countdown, and OnGameover stops
 * it.
 */
#include "game/run/DurvantGameplay.h"
#include "game/run/InterpolatedTimeEffects.h"

#include <cmath>

#include "core/Asserts.h"
#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "game/ads/AdmobControl.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantLevelLoader.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/MasterClock.h"
#include "game/run/UISharedData.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/DurvantFBFriendsSpawner.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIManager.h"

using engine::audio::AudioSource;

namespace {

constexpr float kDefaultTurboDuration = 5;
constexpr float kDefaultSlipstreamDuration = 4;

// A duration the countdown divides by: a missing or broken value falls back to a sane one.
float PositiveDuration(float configured, float fallback, const char* what) {
    // NaN fails this test too, so it falls back like 0 or a negative value: a turbo of 0 s becomes
    // 5 s.
    if (configured > 0) return configured;
    engine::logWarning("DurvantGameplay: ", what, " of ", configured, " s is not positive; using ", fallback, " s");
    return fallback;
}

}  // namespace

// ---- Life cycle

void DurvantGameplay::awake() {
    ReadConfiguration();
    engine::GameObject* car = engine::findWithTag("Player");
    QRT::Core::Asserts::Assert(car != nullptr, "DurvantGameplay: no object tagged \"Player\"");
    if (car) player = car->getComponent<::PlayerKinematics>();
    instance_ = this;
    gameObject().addComponent<InterpolatedTimeEffects>();
    initboosters = {};
}

void DurvantGameplay::ReadConfiguration() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) {
        engine::logWarning("DurvantGameplay: no data loader; the run keeps its default tunables");
        return;
    }
    collisionProtectionTime = loader->GetCollisionProtectionTime();
    checkpointTimeList = loader->GetCheckpointTimes();
    // Must come after the checkpoint list is read, as an empty list makes it refuse the three
    // values.
    ReadCheckpointRule(*loader);
    specialCarTime = loader->GetSpecialCarData("duration");
    specialCarDeltaTime = loader->GetSpecialCarData("delta_time");
    specialCarBoostTime = loader->GetSpecialCarData("boost_duration");
    turboDuration = PositiveDuration(loader->GetTurboDuration(), kDefaultTurboDuration, "the turbo duration");
    slipstreamDuration = PositiveDuration(loader->GetSlipStreamFromTruckDuration(), kDefaultSlipstreamDuration,
                                          "the truck turbo duration");
    const auto reward = loader->GetSlipstreamRewardData();
    coinsBase = reward[0];
    coinsStep = reward[1];
    coinsExponent = reward[2];
    if (checkpointTimeList.empty())
        engine::logWarning("DurvantGameplay: the configuration gives no checkpoint times; a run starts with ",
                           checkpointInitTime, " s");
}

// The refill rule beyond the list, taken whole or not at all: a refused document (no checkpoint
// section) or a broken value keeps the built-in rule, so a run does not end the moment it starts.
void DurvantGameplay::ReadCheckpointRule(const DurvantDataLoader& loader) {
    const float init = loader.GetCheckpointData("init_time");
    const float decrease = loader.GetCheckpointData("decrease_time");
    const float minimum = loader.GetCheckpointData("min_time");
    // The decrease may be 0, but the first and minimum times must be positive; the finite tests
    // also catch an infinity, which the comparisons would let through.
    const bool usable = std::isfinite(init) && std::isfinite(decrease) && std::isfinite(minimum) && init > 0 &&
                        minimum > 0 && decrease >= 0;
    if (!usable || checkpointTimeList.empty()) {
        engine::logWarning("DurvantGameplay: the checkpoint times (", init, ", ", decrease, ", ", minimum,
                           ") are not usable; keeping ", checkpointInitTime, ", ", checkpointDecreaseTime, ", ",
                           checkpointMinTime);
        return;
    }
    checkpointInitTime = init;
    checkpointDecreaseTime = decrease;
    checkpointMinTime = minimum;
}

void DurvantGameplay::start() {
    environmentManager = getComponent<DurvantEnvironment>();
    if (UIRoot* root = UIRoot::Instance()) uiSharedData = root->getComponent<UISharedData>();
    // The topmost object is kept rather than the level root itself, which may sit further down the
    // tree.
    if (LevelRoot* level = LevelRoot::Instance()) engine::keepAcrossLoads(level->transform().root().gameObject());
    AudioSource& source = gameObject().addComponent<AudioSource>();
    source.setVolume(1);
    source.setPlayOnAwake(false);
    source.setLoop(true);
    source.setClip(blinkCarSound);
    blinkCarSource = &source;
}

void DurvantGameplay::onDestroy() {
    // A later component may have taken over the instance in its awake; clearing it here unchecked
    // would lose that one.
    if (instance_ == this) instance_ = nullptr;
}

void DurvantGameplay::onApplicationPause(bool paused) {
    if (paused) checkForDailyBonusAfterPause = true;
}

void DurvantGameplay::InitializeGameplay() {
    CreatePlayerCar(0);
    // Written directly, not through ChangeState, so the entry actions of Offgame, such as the
    // "OnGameover" messages, do not run at set-up.
    gameState = GameplayStates::Offgame;
    if (UIIngamePage* page = IngamePage(); page && page->BoostBtn) page->BoostBtn->setActive(true);
    turboCounter = 0;
    // Off is -1 and not 0, because update steps a ratio of 0 as a running effect.
    turboRatio = truckTurboRatio = -1;
    checkpointCounter = 0;
    interfaceSounds = engine::findWithTag("Sounds");
    cameraManager = engine::findWithTag("MainCamera");
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers")) {
        spawnManager = managers->getComponent<DurvantSpawnManager>();
        enemiesManager = managers->getComponent<DurvantEnemiesManager>();
    }
}

// ---- The frame

void DurvantGameplay::update() {
    const float dt = MasterDeltaTime();
    // RaceStarted opens the countdown and OnGameover closes it through gameplaystarted; a dead
    // player also holds it.
    if (gameplaystarted && player && !player->PlayerIsDead()) CountdownStep(dt);

    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (facebook && facebook->IsLoggedIn()) {
        refreshFBNotificationTimer -= dt;
        // While logged in, the timer counts down and starts again from the full interval, so the
        // login notice is repeated periodically.
        if (refreshFBNotificationTimer < 0) {
            refreshFBNotificationTimer = refreshFBNotificationTime;
            if (DurvantNotificationManager* notifications = DurvantNotificationManager::Instance())
                notifications->OnLoginSuccessuful();
        }
    }

    // The end of a turbo goes before the special car: with both timers at 0 or more,
    // SpecialCarStep is not called from here until carTurboTimer is negative. The effects below
    // are independent and may run in the same frame.
    if (carTurboTimer >= 0) TurboEndingStep(dt);
    else if (carChangedTimer >= 0) SpecialCarStep(dt);
    if (turboRatio >= 0) TurboStep(dt);
    if (truckTurboRatio >= 0) TruckTurboStep(dt);
    if (magnetBonusTimer >= 0) MagnetStep(dt);
}

// ---- States

void DurvantGameplay::ChangeState(GameplayStates newState) {
    // Entering the current state again is ignored, so its messages are not sent twice.
    if (newState == gameState) return;
    // Leaving a pause brings the muted blink sound back, but only while the master clock is still
    // paused, so the state has to change before the clock resumes.
    if (gameState == GameplayStates::Paused && MasterIsPaused() && blinkCarSource) blinkCarSource->setVolume(1);
    EnterState(newState);
}

void DurvantGameplay::EnterState(GameplayStates newState) {
    switch (newState) {
        case GameplayStates::Start:
            boosterEquipped = false;  // the booster shop shows the boosters of the new run
            // A game-over message goes first to reset what an earlier run left, and the car,
            // switched off by Offgame, is active again before the start messages go out. gameState
            // changes last, so handlers of these messages still see the old state.
            ToLevelAndEnvironment("OnGameover");
            if (player) player->gameObject().setActive(true);
            ToLevelAndEnvironment("OnStartGame");
            ToLevel("ShiftPlayerForward");
            ToLevel("OnStartPlayerRun");
            gameState = GameplayStates::Start;
            break;
        case GameplayStates::Paused:
            // Muted, not stopped, so the sound can go on after the pause.
            if (blinkCarSource) blinkCarSource->setVolume(0);
            gameState = GameplayStates::Paused;
            break;
        case GameplayStates::Racing:
            // The enemies restart only when the race begins from ReadyToRace; coming back from
            // Paused does not send this.
            if (gameState == GameplayStates::ReadyToRace) ToLevel("RestartEnemiesManager", true);
            if (uiSharedData) uiSharedData->ResetScoreMultiplier();
            if (spawnManager) spawnManager->SetTurboTrafficMultiplier(1);
            gameState = GameplayStates::Racing;
            break;
        case GameplayStates::GameOver:
            // Tested before gameState is overwritten: a game over reached from a state other than
            // Racing sends no message.
            if (gameState == GameplayStates::Racing) ToLevelAndEnvironment("OnGameover");
            gameState = GameplayStates::GameOver;
            if (AdmobControl* ads = AdmobControl::s_Instance()) ads->ShowInterstitial();
            break;
        case GameplayStates::ReadyToRace:
            gameState = GameplayStates::ReadyToRace;
            break;
        case GameplayStates::Offgame: {
            if (UIIngamePage* page = IngamePage(); page && ActivePageIs("IngamePage")) page->DestroyLiveNewsFlyer();
            if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->CheckTutorialEnded();
            carChangedTimer = carTurboTimer = -1;
            if (DurvantSounds* sounds = DurvantSounds::Instance()) {
                sounds->StopSpeech();
                sounds->ResetIngameMusic();
            }
            if (blinkCarSource && blinkCarSource->isPlaying()) StopBlinkSource();
            isPlayerSpecialCar = false;
            // The tank's area goes before the car id is cleared, since this test reads the id.
            if (specialCarInUse == CarId::Tank) ToCar("OnDestroyTankArea");
            specialCarInUse = CarId::None;
            ToInterfaceSounds("PlayOffGameMusic");
            ToLevelAndEnvironment("OnGameover");
            if (player) player->gameObject().setActive(false);
            gameState = GameplayStates::Offgame;
            break;
        }
    }
}

void DurvantGameplay::StartReadyGoSequence() {
    // The friends' markers of the run stand at the leaderboard rows fetched last.
    if (auto* friends = getComponent<DurvantFBFriendsSpawner>()) friends->Initialize();
    DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    // Inputs are released before the tutorial check, so this holds on both paths.
    if (tutorial) tutorial->SetDeactivatePlayerInputs(false);
    UIIngamePage* page = IngamePage();
    if (page) page->ActivateTapToContinue(false);
    // An active tutorial takes over from here: the ready text, the booster button and the first
    // traffic below are skipped.
    if (tutorial && tutorial->TutorialActive()) {
        tutorial->Initialize();
        return;
    }
    ToInterfaceSounds("PlayGeneralInterfaceSound", DurvantInterfaceSounds::InterfaceSoundsType::Ready);
    ToActivePage("SetProgressBarVisibility", true);
    if (UIRoot* root = UIRoot::Instance()) {
        const DurvantDataLoader* loader = DurvantDataLoader::Instance();
        root->PlaySimpleFlyer(loader ? loader->GetLocaleString("item_ready") : "item_ready", "OnReadyEnded");
    }
    if (page && page->BoostBtn) page->BoostBtn->setActive(boosterEquipped);
    engine::logInfo(boosterEquipped ? "Boost HA" : "Boost Nai HA");
    if (spawnManager) spawnManager->SpawnTrafficRandomly(0, 4, 28);
}

void DurvantGameplay::RaceStarted() {
    gameplaystarted = true;
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    // After a tutorial the turbo gathered in it is kept; otherwise the run begins with none.
    if (!tutorial || !tutorial->WasTutorialActive()) {
        turboCounter = 0;
        turboRatio = -1;
    }
    checkpointCounter = 0;
    truckTurboRatio = -1;
    freezeGameplayTimeTimer = kFreezeSeconds;
    OnUpdateGameplayTime(true);
    gameplaystarted = true;
    checkpointShowTime = gameplayTime = initGameplayTime = StartingTime();
    // The defaults go in before ForceMissionSpawns, which then turns on what the mission asks for;
    // the other way round they could undo it.
    if (DurvantEnemiesManager* enemies = enemiesManager.get()) {
        enemies->helicopterMultiplier = 1;
        enemies->forcePoliceSpawn = false;
        enemies->policeMultiplier = 1;
    }
    ForceMissionSpawns();
}

// The current mission, unless done, asks for its special vehicle, a helicopter (on-air missions)
// or police cars (police missions).
void DurvantGameplay::ForceMissionSpawns() {
    const DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance();
    const auto* mission = missions ? missions->CurrentTierMission() : nullptr;
    if (!mission || mission->Done()) return;
    if (DurvantSpawnManager* spawner = spawnManager.get()) spawner->MoreSpecialVehiclesActivated(mission->SpecialVehicleNeeded());
    DurvantEnemiesManager* enemies = enemiesManager.get();
    // The spawner was told already, so a missing enemies manager only drops the helicopter and
    // police requests.
    if (!enemies) return;
    if (mission->category == DurvantSingleRunMissions::MissionCategory::OnAir) enemies->ForceHelicopterSpawn();
    if (mission->category == DurvantSingleRunMissions::MissionCategory::DestroyPolice) enemies->ForcePoliceSpawn();
}

void DurvantGameplay::OnInitGameplayTime() {
    // A restart from save-me goes on with the session: 150 coins and a counter of 1 become 150 and
    // 2, where a fresh start sets both to 0.
    if (restartFromSaveMe) {
        ++saveMeCounter;
    } else {
        coinsForSession = 0;
        saveMeCounter = 0;
    }
    scoreForSession = 0;
    // The old routine is stopped first; left running from an earlier call, it could clear the flag
    // before this call's half second is over.
    stopRoutine("ClearRestartFromSaveMe");
    startRoutine("ClearRestartFromSaveMe");
    // A distance of exactly 0 marks a new run; any other is taken as a run going on, which keeps
    // its checkpoint count and special car timers.
    const bool newRun = player && player->Distance() == 0;
    if (newRun) {
        carChangedTimer = -1;
        checkpointCounter = 0;
        carTurboTimer = -1;
        if (uiSharedData) uiSharedData->OnRestartRace();
    }
    moneyMultiplier = expMultiplier = 1;
    boosterMoreCheckpointTimeSeconds = 1;
    checkpointShowTime = gameplayTime = StartingTime();
    freezeGameplayTimeTimer = kFreezeSeconds;
    endingTimePlayed = endingTimeSpeechPlayed = false;
    // A new run leaves here with the counter at 1; RaceStarted sets it to 0 again.
    if (newRun) ++checkpointCounter;
    isMagnetActive = isBoltMagnetActive = false;
    ingamePage = UIIngamePage::Instance();
    if (blinkCarSource) StopBlinkSource();
}

engine::Routine DurvantGameplay::ClearRestartFromSaveMe() {
    // Code that handles the restart within this half second still finds the flag set.
    co_await engine::seconds(0.5);
    restartFromSaveMe = false;
}

void DurvantGameplay::OnGameover() {
    // Both ratios go to -1 and gameplaystarted to false, so update no longer steps the turbos or
    // the countdown; the special car timers are left to the Offgame state.
    turboRatio = -1;
    turboCounter = 0;
    truckTurboRatio = -1;
    gameplaystarted = false;
    ToInterfaceSounds("StopEndingTimeSound");
}

// ---- Properties and texts

::PlayerKinematics* DurvantGameplay::PlayerKinematics() const { return player.get(); }

void DurvantGameplay::DestroyFriendMarkers() {
    if (auto* friends = getComponent<DurvantFBFriendsSpawner>()) friends->DestroyAll();
}

bool DurvantGameplay::IsInWrongDirection(int currentLane) const {
    const DurvantEnvironment* environment = environmentManager.get();
    // Before start has found the environment component, or without one, no lane counts as wrong.
    return environment && environment->IsInWrongDirection(currentLane);
}

void DurvantGameplay::SetCoinsCollected(int coins) {
    // Replaces the count rather than adding to it, then tells the in-game page, if there is one,
    // to update its text.
    coinsForSession = coins;
    if (UIIngamePage* page = IngamePage()) engine::send(page->gameObject(), "UpdateIngameCoinsText");
}

void DurvantGameplay::SetIsHelicopterActive(bool active) {
    if (!active && spawnManager) spawnManager->MoreTrucksDectivated();
    isHelicopterActive = active;
}

engine::GameObject* DurvantGameplay::CameraObject() {
    // Looked up again while the reference is empty, so this also works before InitializeGameplay
    // has run.
    if (!cameraManager) cameraManager = engine::findWithTag("MainCamera");
    return cameraManager.get();
}

engine::render::Camera* DurvantGameplay::MainCamera() {
    engine::GameObject* camera = CameraObject();
    return camera ? camera->getComponent<engine::render::Camera>() : nullptr;
}

namespace {

std::string Translate(std::string_view key) {
    // An empty key, as an unlisted car gives, yields empty text without a lookup; with no loader
    // the key itself is returned.
    if (key.empty()) return {};
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

// The names serve both as text keys and as the middle part of the long description's key, so
// changing one changes both lookups. A car not listed gives an empty name.
std::string_view CarNameKey(CarId carId) {
    switch (carId) {
        case CarId::Bigfoot: return "bigfoot";
        case CarId::Tank: return "tank";
        case CarId::Firetruck: return "firetruck";
        case CarId::Ufo: return "ufo";
        case CarId::Plane: return "plane";
        default: return {};
    }
}

}  // namespace

std::string DurvantGameplay::GetCarLocalizedStr(CarId carId) const { return Translate(CarNameKey(carId)); }

std::string DurvantGameplay::GetCarLocalizedDescrStr(TrasformType type) const {
    switch (type) {
        case TrasformType::Bigfoot: return Translate("special_bigfoot_short_descr");
        case TrasformType::Tank: return Translate("special_tank_short_descr");
        case TrasformType::Firetruck: return Translate("special_firetruck_short_descr");
        case TrasformType::Ufo: return Translate("special_ufo_short_descr");
        case TrasformType::Plane: return Translate("special_plane_short_descr");
        default: return {};
    }
}

std::string DurvantGameplay::GetCarLocalizedLongDescrStr(CarId carId) const {
    const std::string_view name = CarNameKey(carId);
    // Stops an unlisted car from asking for "special__long_descr"; a tank gives
    // "special_tank_long_descr".
    if (name.empty()) return {};
    return Translate("special_" + std::string(name) + "_long_descr");
}

// ---- Messages

void DurvantGameplay::ToLevel(std::string_view message, const engine::MessageArg& arg) const {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), message, arg);
}

// The level loader beside the run controller keeps the root of the loaded environment scene.
void DurvantGameplay::ToLevelAndEnvironment(std::string_view message) const {
    ToLevel(message);
    const DurvantLevelLoader* loader = getComponent<DurvantLevelLoader>();
    if (engine::GameObject* environment = loader ? loader->EnvironmentSceneGo() : nullptr)
        engine::broadcast(*environment, message);
}

void DurvantGameplay::ToCar(std::string_view message, const engine::MessageArg& arg) const {
    if (player) engine::send(player->gameObject(), message, arg);
}

void DurvantGameplay::ToOwnObject(std::string_view message, const engine::MessageArg& arg) {
    engine::send(gameObject(), message, arg);
}

void DurvantGameplay::ToInterfaceSounds(std::string_view message, const engine::MessageArg& arg) const {
    if (interfaceSounds) engine::send(*interfaceSounds, message, arg);
}

void DurvantGameplay::ToActivePage(std::string_view message, const engine::MessageArg& arg) const {
    const UIManager* ui = UIManager::Instance();
    if (UIPage* page = ui ? ui->ActivePage() : nullptr) engine::send(page->gameObject(), message, arg);
}

bool DurvantGameplay::ActivePageIs(std::string_view name) const {
    const UIManager* ui = UIManager::Instance();
    const UIPage* page = ui ? ui->ActivePage() : nullptr;
    return page && page->gameObject().name() == name;
}

float DurvantGameplay::CarZ() const {
    const engine::Rigidbody* body = player ? player->PlayerRigidbody() : nullptr;
    // A result of 0 can also mean that there is no car or no body yet.
    return body ? body->position().z : 0.0f;
}

UIIngamePage* DurvantGameplay::IngamePage() const {
    // The page stored by OnInitGameplayTime is preferred; before that the page's own instance is
    // used, which may be null, so callers test the result.
    return ingamePage ? ingamePage.get() : UIIngamePage::Instance();
}

bool DurvantGameplay::TutorialIsActive() const {
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    return tutorial && tutorial->TutorialActive();
}

void DurvantGameplay::PlayBlinkSource() {
    AudioSource* source = blinkCarSource.get();
    if (!source) return;
    // Undoes the mute of Paused, which would otherwise carry over to a new start.
    source->setVolume(1);
    if (DurvantSoundsManager* manager = DurvantSoundsManager::Instance()) manager->PlaySource(*source, false);
    else source->play();
}

void DurvantGameplay::StopBlinkSource() {
    AudioSource* source = blinkCarSource.get();
    if (!source) return;
    // Goes the same way as PlayBlinkSource, so a sound started through the manager is also stopped
    // through it.
    if (DurvantSoundsManager* manager = DurvantSoundsManager::Instance()) manager->StopSource(*source);
    else source->stop();
}
