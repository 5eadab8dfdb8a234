#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/EconomyRecords.h"
#include "data/TrasformType.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "data/identifiers/RunIdentifiers.h"
#include "game/traffic/BonusBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/MessageArg.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class DurvantDataLoader;
class DurvantEnemiesManager;
class DurvantEnvironment;
class DurvantSpawnManager;
class PlayerKinematics;
class UIIngamePage;
class UISharedData;

namespace engine {
class GameObject;
namespace audio {
class AudioSource;
}
namespace render {
class Camera;
}
}  // namespace engine

// The run controller: one run's state, the countdown with its checkpoint refills, the turbo,
// truck-turbo, magnet and special-vehicle timers, the player car in use and the save-me resumes.
// It lives on the long-lived object tagged "GameplayManagers" under the level root, so every
// level-wide broadcast reaches it too. Timers read the master time source.
class DurvantGameplay : public engine::Component {
public:
    using GameplayStates = ::GameplayStates;
    using CarId = ::CarId;
    using RunParameters = ::RunParameters;
    static constexpr int availableCarsNumber = ::availableCarsNumber;

    static constexpr float kFreezeSeconds = 1.5f;           // the countdown stands still after a refill
    static constexpr float kHurrySeconds = 3.0f;            // below it the hurry speech may play
    static constexpr float kHurryCheckpointDistance = 120;  // ... unless the next gate is this near
    static constexpr float kEndingTimeSeconds = 5.0f;       // below it the countdown sound plays
    static constexpr float kMagnetSeconds = 8.0f;
    static constexpr float kTutorialTurboShare = 0.7f;  // a tutorial turbo lasts this share of a turbo
    static constexpr float kBlinkPeriod = 0.1f;
    static constexpr float kBlinkWindow = 2.0f;
    static constexpr int kMoreCheckpointTimeBoosterSeconds = 5;  // per refill, in place of 1

    static void describe(auto& c) {
        c.message("InitializeGameplay", &DurvantGameplay::InitializeGameplay);
        c.message("RaceStarted", &DurvantGameplay::RaceStarted);
        c.message("OnInitGameplayTime", &DurvantGameplay::OnInitGameplayTime);
        c.message("OnUpdateGameplayTime", &DurvantGameplay::OnUpdateGameplayTime);
        c.message("OnGameover", &DurvantGameplay::OnGameover);
        c.message("EndExtendGameplay", &DurvantGameplay::EndExtendGameplay);
        c.message("OnTurboEnd", &DurvantGameplay::OnTurboEnd);
        c.message("OnTruckTurboEnd", &DurvantGameplay::OnTruckTurboEnd);
        c.message("ActivateTurbo", &DurvantGameplay::ActivateTurbo);
        c.message("ActivateTruckTurbo", &DurvantGameplay::ActivateTruckTurbo);
        c.message("OnBonusCollected", &DurvantGameplay::OnBonusCollected);
        c.message("OnEquipBooster", &DurvantGameplay::OnEquipBooster);
        c.message("OnChangeCarEvent", &DurvantGameplay::OnChangeCarEvent);
        c.message("BackToDefaultCar", &DurvantGameplay::BackToDefaultCar);
        c.message("ReactivatePlayer", &DurvantGameplay::ReactivatePlayer);
        c.message("OnSaveMeTimePressed", &DurvantGameplay::OnSaveMeTimePressed);
        c.message("OnSaveMeBoltPressed", &DurvantGameplay::OnSaveMeBoltPressed);
        c.message("OnSaveMeHelpingHandPressed", &DurvantGameplay::OnSaveMeHelpingHandPressed);
        c.routine("ClearRestartFromSaveMe", &DurvantGameplay::ClearRestartFromSaveMe);
    }

    static DurvantGameplay* Instance() { return instance_; }

    // Scene data and tunables ("config": read from the configuration when the component wakes).
    bool boosterEquipped = false;           // shows the in-run boost button; cleared when a run starts
    std::vector<float> checkpointTimeList;  // config: seconds at the start (0) and at each checkpoint
    float checkpointInitTime = 120;         // config: base seconds once the list is used up
    float checkpointDecreaseTime = 1;       // config: seconds less for each checkpoint beyond the list
    float checkpointMinTime = 10;           // config: floor of the seconds given beyond the list
    float collisionProtectionTime = 1;      // config
    // Car templates: 0 the default car, 1 Bigfoot, 2 Tank, 3 Firetruck, 4 Ufo, 5 Plane.
    std::vector<engine::Ref<engine::GameObject>> carsList;
    float specialCarTime = 5;       // config: base seconds of a special vehicle
    float specialCarDeltaTime = 1;  // config: seconds more per upgrade level
    float specialCarBoostTime = 4;  // config: seconds more from the special-car booster
    std::shared_ptr<const engine::audio::AudioClip> blinkCarSound;  // loop while a power is about to end
    float coinsExponent = 2, coinsBase = 1, coinsStep = 1;           // config: slipstream combo coins
    float helpingHandDistance = 30;  // shown metres to the next gate under which save-me offers a helping hand
    bool checkForDailyBonusAfterPause = false;  // set when the application pauses; the pages clear it
    std::vector<engine::Ref<engine::GameObject>> Cars_EU, Cars_NY, Cars_JP, Cars_USA;
    bool restartFromSaveMe = false;  // the in-run page is being entered again after a save-me
    float refreshFBNotificationTime = 30;
    float turboDuration = 5;       // config: seconds of a turbo
    // The six slipstream particle templates that the car's draft copies under its rear.
    engine::Ref<engine::GameObject> slipstreamFX_1, slipstreamFX_2, slipstreamFX_3, slipstreamFX_4, slipstreamFX_5,
        slipstreamFX_6;
    float slipstreamDuration = 4;  // config: seconds of a truck turbo

    // States and the run start.
    void ChangeState(GameplayStates newState);
    void StartReadyGoSequence();
    // Removes the friends' markers still on the road (the run is being left).
    void DestroyFriendMarkers();
    // Once, when the first environment has been loaded: the default car, Offgame, the references.
    void InitializeGameplay();

    // Cars.
    void CreatePlayerCarByRef(engine::GameObject* selectedCar, engine::GameObject* baseCar);
    void CreatePlayerCar(int index);
    void OnChangeCarEvent(engine::Vec3 position);
    // A location's regular cars in garage order: 1 Asia, 2 NY, 3 USA, any other index Europe.
    const std::vector<engine::Ref<engine::GameObject>>& GetCarsFromIndex(int tierIndex) const;
    // Before a page loads a level: no special vehicle in use and the player's car active again.
    void ReactivatePlayer();
    void RandomSpecialCar();
    void BackToDefaultCar();
#ifndef NDEBUG
    // Debug builds: the player straight into one special vehicle, without speech, sound or mission event.
    void BigfootCheat() { SpecialCarCheat(TrasformType::Bigfoot); }
    void TankCheat() { SpecialCarCheat(TrasformType::Tank); }
    void FiretruckCheat() { SpecialCarCheat(TrasformType::Firetruck); }
    void UfoCheat() { SpecialCarCheat(TrasformType::Ufo); }
    void PlaneCheat() { SpecialCarCheat(TrasformType::Plane); }
#endif

    // Powers and statistics.
    void ActivateTurbo();
    void UpdateRunParameter(RunParameters parameter, int value);
    void ResetRunParameter();

    // Identifiers and texts.
    static bool IsSpecialCar(CarId carId) { return ::IsSpecialCar(carId); }
    static int EnvironmentIdx(Environments env) { return ::EnvironmentIdx(env); }
    static Environments EnvironmentFromIdx(int index) { return ::EnvironmentFromIdx(index); }
    bool IsInWrongDirection(int currentLane) const;
    std::string GetCarLocalizedStr(CarId carId) const;
    std::string GetCarLocalizedDescrStr(TrasformType type) const;
    std::string GetCarLocalizedLongDescrStr(CarId carId) const;

    // Read by pages, popups, the car, traffic and missions.
    bool Gameplaystarted() const { return gameplaystarted; }
    GameplayStates GameState() const { return gameState; }
    ::PlayerKinematics* PlayerKinematics() const;
    CarId CurrentSpecialCar() const { return specialCarInUse; }
    bool IsSpecialCarActive() const { return isPlayerSpecialCar; }
    bool IsTurboActive() const { return turboRatio >= 0; }
    bool IsTruckTurboActive() const { return truckTurboRatio >= 0; }
    int TurboCounter() const { return turboCounter; }
    float GameplayTime() const { return gameplayTime; }
    void SetGameplayTime(float seconds) { gameplayTime = seconds; }
    float InitGameplayTime() const { return initGameplayTime; }
    float GameplayTimeForCheckpoint() const { return checkpointShowTime; }
    int CheckpointCounter() const { return checkpointCounter; }
    int SaveMeCounter() const { return saveMeCounter; }
    int MoneyMultiplier() const { return moneyMultiplier; }
    int ExperienceMultiplier() const { return expMultiplier; }
    float CollisionProtectionTime() const { return collisionProtectionTime; }
    bool MagnetActive() const { return isMagnetActive; }
    void SetMagnetActive(bool active) { isMagnetActive = active; }
    bool TankMagnetActive() const { return isBoltMagnetActive; }
    void SetTankMagnetActive(bool active) { isBoltMagnetActive = active; }
    int CoinsCollected() const { return coinsForSession; }
    void SetCoinsCollected(int coins);  // also refreshes the in-run coins text
    bool FirstTimeSaveMeShown() const { return firstTimeSaveMeShown; }
    void SetFirstTimeSaveMeShown(bool shown) { firstTimeSaveMeShown = shown; }
    bool IsHelicopterActive() const { return isHelicopterActive; }
    void SetIsHelicopterActive(bool active);
    bool IsBadGuyActive() const { return isBadGuyActive; }
    void SetIsBadGuyActive(bool active) { isBadGuyActive = active; }
    int CurrentRunScore() const { return scoreForSession; }
    void SetCurrentRunScore(int score) { scoreForSession = score; }
    engine::GameObject* BaseParkingLotCar() const { return carBaseSelectedRef.get(); }
    engine::GameObject* LastUsedCar() const { return carSelectedRef.get(); }
    int SlipstreamRunCount() const { return slipstreamCounter; }
    int MaxRunCombo() const { return maxCombo; }
    int HitsRunCount() const { return hitsCounter; }
    const std::array<bool, static_cast<std::size_t>(BoosterType::Count)>& InitBoosters() const { return initboosters; }
    engine::render::Camera* MainCamera();
    engine::GameObject* CameraObject();  // the object tagged "MainCamera"
    int BoosterMoreCheckpointTimeSeconds() const { return boosterMoreCheckpointTimeSeconds; }
    // The boost button starts the equipped turbo and special vehicle, then clears the flags.
    bool StartWithTurbo() const { return startWithTurbo; }
    void SetStartWithTurbo(bool start) { startWithTurbo = start; }
    bool StartWithSpecialCar() const { return startWithSpecialCar; }
    void SetStartWithSpecialCar(bool start) { startWithSpecialCar = start; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    // Run start and states.
    void EnterState(GameplayStates newState);
    void RaceStarted();
    void ForceMissionSpawns();
    void OnInitGameplayTime();
    void OnGameover();
    engine::Routine ClearRestartFromSaveMe();

    // Countdown and checkpoints.
    void OnUpdateGameplayTime(bool justStarted);
    int CheckpointSeconds(int checkpoint) const;
    float StartingTime() const;
    void CountdownStep(float dt);
    void ExtendGameplay();
    void EndExtendGameplay();

    // Turbo, truck turbo, magnet, shield and boosters.
    void OnBonusCollected(BonusBehaviour::BonusData bonus);
    void CollectBolt();
    void TurboStep(float dt);
    void TurboEndingStep(float dt);
    void ActivateTruckTurbo(bool active);
    void EndTruckTurbo();
    void TruckTurboStep(float dt);
    void MagnetStep(float dt);
    void OnTurboEnd() { turboRatio = -1; }
    void OnTruckTurboEnd() { truckTurboRatio = -1; }
    void OnEquipBooster(BoosterType type);

    // Cars, special vehicles and save-me.
    void ChangePlayerCar(engine::GameObject& newCar, engine::Vec3 position);
    engine::GameObject* SetupSpecialCar(TrasformType type);
#ifndef NDEBUG
    void SpecialCarCheat(TrasformType type);
#endif
    engine::GameObject* CopyUnderLevelRoot(engine::GameObject& original) const;
    void SpecialCarStep(float dt);
    void BlinkStep(float dt, bool blinkCar);
    void ResumeFromSaveMe(int seconds);
    void OnSaveMeTimePressed(int seconds) { ResumeFromSaveMe(seconds); }
    void OnSaveMeBoltPressed(int seconds);
    void OnSaveMeHelpingHandPressed(int seconds);

    // Messages to the rest of the run; none requires a receiver.
    void ToLevel(std::string_view message, const engine::MessageArg& arg = {}) const;
    void ToLevelAndEnvironment(std::string_view message) const;
    void ToCar(std::string_view message, const engine::MessageArg& arg = {}) const;
    void ToOwnObject(std::string_view message, const engine::MessageArg& arg = {});
    void ToInterfaceSounds(std::string_view message, const engine::MessageArg& arg = {}) const;
    void ToActivePage(std::string_view message, const engine::MessageArg& arg = {}) const;
    bool ActivePageIs(std::string_view name) const;
    float CarZ() const;
    UIIngamePage* IngamePage() const;
    bool TutorialIsActive() const;
    void PlayBlinkSource();
    void StopBlinkSource();
    void ReadConfiguration();
    void ReadCheckpointRule(const DurvantDataLoader& loader);

    static inline DurvantGameplay* instance_ = nullptr;

    engine::Ref<engine::audio::AudioSource> blinkCarSource;
    engine::Ref<UISharedData> uiSharedData;
    engine::Ref<DurvantSpawnManager> spawnManager;
    engine::Ref<DurvantEnemiesManager> enemiesManager;
    engine::Ref<DurvantEnvironment> environmentManager;
    engine::Ref<engine::GameObject> cameraManager;
    engine::Ref<engine::GameObject> interfaceSounds;
    engine::Ref<UIIngamePage> ingamePage;
    GameplayStates gameState = GameplayStates::Start;
    engine::Ref<::PlayerKinematics> player;
    CarId specialCarInUse = CarId::None;
    bool tankActivateFlag = false;
    int turboCounter = 0;
    float turboRatio = -1;
    float truckTurboRatio = -1;
    float activeTurboDuration = 0;  // length of the turbo now running
    float checkpointShowTime = 0;
    float gameplayTime = 0;
    float initGameplayTime = 0;
    float freezeGameplayTimeTimer = -1;
    bool gameplaystarted = false;
    bool wasgameplaystarted = true;
    bool isPlayerSpecialCar = false;
    float carChangedTimer = -1;
    float carTurboTimer = -1;
    float blinkCarTimer = -1;
    bool isMagnetActive = false;
    bool isBoltMagnetActive = false;
    float magnetBonusTimer = -1;
    int checkpointCounter = 0;
    bool endingTimePlayed = false;
    bool endingTimeSpeechPlayed = false;
    bool isBadGuyActive = false;
    bool isHelicopterActive = false;
    int coinsForSession = 0;
    int scoreForSession = 0;
    engine::Ref<engine::GameObject> carBaseSelectedRef;
    engine::Ref<engine::GameObject> carSelectedRef;
    bool resumeEndTimeSound = false;
    int boosterMoreCheckpointTimeSeconds = 0;
    float refreshFBNotificationTimer = 0;
    int slipstreamCounter = 0, maxCombo = 0, hitsCounter = 0;
    std::array<bool, static_cast<std::size_t>(BoosterType::Count)> initboosters{};
    bool startWithTurbo = false;
    int moneyMultiplier = 1;
    int expMultiplier = 1;
    bool startWithSpecialCar = false;
    bool wasStartWithSpecialCar = false;
    bool firstTimeSaveMeShown = true;
    int saveMeCounter = 0;
};
