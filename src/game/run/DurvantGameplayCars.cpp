// The player car in use, the special vehicles and the save-me resumes.
#include "core/level/LevelRoot.h"
#include "data/UnlockingManager.h"
#include "game/audio/DurvantSounds.h"
#include "game/progression/MissionType.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/NeverendingTrackModified.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

using engine::GameObject;
using engine::Vec3;
using Speech = DurvantSounds::Speech;
using GeneralGameSounds = DurvantSounds::GeneralGameSounds;

namespace {

constexpr float kSwapSpeed = 60;              // m/s given to a car swapped in on a page with the car in view
constexpr float kLandingRetrySeconds = 0.1f;  // a vehicle on a ramp or in the air ends when it lands
constexpr float kTankLaneReleaseSeconds = 3;
constexpr float kHelpingHandSeconds = 2;
constexpr float kCompleteJump = 10;

// A car without upgrade data counts as level 0, so a special vehicle then gets only the base time
// and any booster time.
int UpgradeLevel(CarId carId) {
    const UnlockingManager::SpecialCarData* data = UnlockingManager::Instance().GetSpecialCarData(carId);
    return data ? data->level : 0;
}

// Vehicles for which this holds get StartFlying and FastEndJump after the swap, and the regular
// car that follows them gets OnFlyingEnded.
bool Flies(CarId carId) { return carId == CarId::Ufo || carId == CarId::Plane; }

// Sets the transform and, if the car has one, its physics body, so the two agree on the position
// right after a swap.
void PlaceAt(GameObject& car, Vec3 position) {
    car.transform().setPosition(position);
    if (engine::Rigidbody* body = car.getComponent<engine::Rigidbody>()) body->setPosition(position);
}

// What each special vehicle brings when it is taken.
struct SpecialVehicle {
    CarId carId;
    Speech speech;
    GeneralGameSounds sound;
    std::size_t templateIndex;  // index in carsList
    MissionType mission;
};

// The enum value is itself the row number, so the rows must stay in the order of TrasformType.
// None and values past the table give nullptr, which SetupSpecialCar turns into a warning and no
// change of car.
const SpecialVehicle* SpecialVehicleOf(TrasformType type) {
    static constexpr SpecialVehicle vehicles[] = {
        {CarId::Bigfoot, Speech::Bigfoot, GeneralGameSounds::StartBigfoot, 1, MissionType::UseBigfoot},
        {CarId::Tank, Speech::Tank, GeneralGameSounds::StartTank, 2, MissionType::UseTank},
        {CarId::Firetruck, Speech::FiretruckEnter, GeneralGameSounds::StartBigfoot, 3, MissionType::UseFiretruck},
        {CarId::Ufo, Speech::UFOEnter, GeneralGameSounds::StartBigfoot, 4, MissionType::UseUFo},
        {CarId::Plane, Speech::PlaneEnter, GeneralGameSounds::StartBigfoot, 5, MissionType::UsePlane},
    };
    const auto index = static_cast<std::size_t>(type);
    return type != TrasformType::None && index < std::size(vehicles) ? &vehicles[index] : nullptr;
}

}  // namespace

// Without a level root the copy is made with no parent. The tag is cleared because a template may
// carry "Player", and ChangePlayerCar must still find the old car by that tag while the copy
// already exists.
GameObject* DurvantGameplay::CopyUnderLevelRoot(GameObject& original) const {
    LevelRoot* level = LevelRoot::Instance();
    GameObject& copy = engine::instantiate(original, level ? &level->Root() : nullptr);
    copy.setTag("Untagged");
    return &copy;
}

void DurvantGameplay::CreatePlayerCarByRef(GameObject* selectedCar, GameObject* baseCar) {
    if (!selectedCar) {
        engine::logWarning("DurvantGameplay: CreatePlayerCarByRef without a car");
        return;
    }
    // Keeps the template, not the copy, because OnChangeCarEvent makes a fresh copy from it when a
    // special vehicle ends. A null baseCar leaves the earlier base car in place.
    carSelectedRef = selectedCar;
    if (baseCar) carBaseSelectedRef = baseCar;
    GameObject* copy = CopyUnderLevelRoot(*selectedCar);
    // Must be cleared before the swap: ChangePlayerCar reads it to choose between a timed special
    // vehicle and a regular car.
    isPlayerSpecialCar = false;
    ChangePlayerCar(*copy, Vec3::zero());
}

// Unlike CreatePlayerCarByRef this leaves carSelectedRef alone, so a later return from a special
// vehicle brings back the car selected earlier, or template 0 if there is none.
void DurvantGameplay::CreatePlayerCar(int index) {
    if (index < 0 || index >= static_cast<int>(carsList.size()) || !carsList[static_cast<std::size_t>(index)]) {
        engine::logWarning("DurvantGameplay: no car template ", index);
        return;
    }
    GameObject* copy = CopyUnderLevelRoot(*carsList[static_cast<std::size_t>(index)]);
    isPlayerSpecialCar = false;
    ChangePlayerCar(*copy, Vec3::zero());
}

// The new car takes over lane, speed, start distance, shield and turbo of the car it replaces.
void DurvantGameplay::ChangePlayerCar(GameObject& newCar, Vec3 position) {
    // All that the new car inherits is read here, before the old car is switched off. Without a
    // tagged car the flags are false and the vectors zero.
    GameObject* oldCar = engine::findWithTag("Player");
    const ::PlayerKinematics* old = oldCar ? oldCar->getComponent<::PlayerKinematics>() : nullptr;
    const engine::Rigidbody* oldBody = old ? old->PlayerRigidbody() : nullptr;
    const bool oldShield = old && old->ShieldOn();
    const bool oldDead = old && old->PlayerIsDead();
    const bool oldTurbo = old && old->TurboOn();
    const bool oldStopping = old && old->PlayerIsStopping();
    const Vec3 oldVelocity = oldBody ? oldBody->velocity() : Vec3::zero();
    const Vec3 oldPosition = oldCar ? oldCar->transform().position() : Vec3::zero();
    if (oldCar) {
        oldCar->setActive(false);
        // The old car gives up the tag before the new one takes it, so a lookup by "Player" does
        // not meet both.
        oldCar->setTag("Untagged");
    }

    newCar.setTag("Player");
    newCar.setName("Player");
    newCar.setActive(true);
    player = newCar.getComponent<::PlayerKinematics>();
    Vec3 velocity = Vec3::zero();
    // A special vehicle is timed and keeps the old car's speed, also when it takes the old car's
    // place at the origin of the road.
    if (isPlayerSpecialCar) {
        PlaceAt(newCar, position != Vec3::zero() ? position : oldPosition);
        const int level = UpgradeLevel(player ? player->carId : CarId::None);
        // With the default values, level 2 gives 5 + 1 * 2 = 7 seconds, and 11 if
        // startWithSpecialCar is still set at this moment.
        carChangedTimer = specialCarTime + specialCarDeltaTime * static_cast<float>(level) +
                          (startWithSpecialCar ? specialCarBoostTime : 0.0f);
        velocity = oldVelocity;
    } else {
        // A regular car does not inherit the old velocity: it gets the fixed forward speed on
        // these two pages, and zero if the old car was dead or stopping or another page is active.
        if (!oldDead && !oldStopping && (ActivePageIs("IngamePage") || ActivePageIs("RewardPage")))
            velocity = Vec3::forward() * kSwapSpeed;
        PlaceAt(newCar, oldPosition);
    }
    // Reads the old component once more, so the old car may be destroyed only after this call.
    if (player && old) player->Reset(old->CurrentSpeed(), velocity, old->StartDistance(), old->CurrentLane());
    if (oldCar) engine::destroy(*oldCar);
    if (isPlayerSpecialCar) ToLevel("OnPausePlayerEngine");
    // The endless track follows the new car; in a run the car's follower starts on the track.
    if (NeverendingTrackModified* track = NeverendingTrackModified::Instance()) {
        track->controller = newCar.getComponent<NeverendingPlayer>();
        if (track->controller && ActivePageIs("IngamePage")) track->controller->StartRunning(track->FirstBranch());
    }

    ToLevel("OnChangePlayerCar");
    if (UIRoot* root = UIRoot::Instance()) root->OnChangePlayerCar();
    if (!player) return;
    // In a started run the new car gets its effects, shield, magnet and turbo back and the method
    // ends here. The dead and stopping states below are carried over only while no run is going
    // on.
    if (gameplaystarted) {
        ToCar("OnChangePlayerEffect");
        ToCar("OnShieldActive", oldShield);
        if (isMagnetActive) ToCar("ActivateMagnetFx", true);
        if (oldTurbo) player->SetStatInTurbo(true);
        return;
    }
    player->SetPlayerIsDead(oldDead);
    if (oldStopping) {
        player->SetPlayerIsStopping(true);
        player->SetPlayerOldSpeed(oldVelocity.z);
    }
    // A special vehicle that ends after the time has run out hands over to a regular car that
    // carries on in the stopping state.
    if (!isPlayerSpecialCar && gameplayTime <= 0 && position == Vec3::zero() && ActivePageIs("IngamePage"))
        player->ResumeInStoppingState();
}

// Prepares the change but does not make it: the caller must set isPlayerSpecialCar and pass the
// copy to ChangePlayerCar. The type and template are checked first, so a null result means that no
// state was touched.
GameObject* DurvantGameplay::SetupSpecialCar(TrasformType type) {
    const SpecialVehicle* vehicle = SpecialVehicleOf(type);
    if (!vehicle || vehicle->templateIndex >= carsList.size() || !carsList[vehicle->templateIndex]) {
        engine::logWarning("DurvantGameplay: no special vehicle of type ", static_cast<int>(type));
        return nullptr;
    }
    ToOwnObject("SaveDistancesForSpecialCar", CarZ());
    if (interfaceSounds) {
        // Remembers that the sound was paused, so that OnChangeCarEvent sends the matching resume
        // only when there was a pause.
        resumeEndTimeSound = true;
        ToInterfaceSounds("PauseEndingTimeSound", true);
    }
    specialCarInUse = vehicle->carId;
    if (vehicle->carId == CarId::Tank) {
        isBoltMagnetActive = isMagnetActive = true;
        // Drops any magnet bonus countdown still running, since the magnet now belongs to the
        // vehicle and is switched off in OnChangeCarEvent.
        magnetBonusTimer = -1;
        ToCar("ActivateMagnetFx", false);
        // Lets SpecialCarStep send the matching OnTankActivated false a single time.
        tankActivateFlag = true;
        ToOwnObject("OnTankActivated", true);
    } else if (vehicle->carId == CarId::Firetruck || vehicle->carId == CarId::Plane) {
        isMagnetActive = isBoltMagnetActive = true;
        magnetBonusTimer = -1;
    }
    if (UIIngamePage* page = IngamePage()) page->ActivateSpecialPowerText(true, type);
    if (DurvantSounds* sounds = DurvantSounds::Instance()) {
        sounds->PlaySpeech(vehicle->speech);
        sounds->PlayGeneralGameSound(vehicle->sound);
    }
    GameObject* copy = CopyUnderLevelRoot(*carsList[vehicle->templateIndex]);
    ToLevel("OnGenericMissionEvent", vehicle->mission);
    return copy;
}

// A regular car meeting a transform truck (position not zero) becomes a special vehicle; a special
// vehicle given back (position zero) becomes the regular car again.
void DurvantGameplay::OnChangeCarEvent(Vec3 position) {
    const bool onTheRoad = position != Vec3::zero();
    const bool toSpecial = !isPlayerSpecialCar && onTheRoad;
    const bool toRegular = isPlayerSpecialCar && !onTheRoad;
    // A special vehicle that meets another truck, or a regular car given back, changes nothing.
    if (!toSpecial && !toRegular) return;

    GameObject* newCar = nullptr;
    bool leftFlying = false;
    if (toSpecial) {
        newCar = SetupSpecialCar(player ? player->TransformInto() : TrasformType::None);
        if (!newCar) return;
    } else {
        if (specialCarInUse != CarId::None) ToOwnObject("RestoreDistancesForSpecialCar", CarZ());
        if (resumeEndTimeSound) ToInterfaceSounds("PauseEndingTimeSound", false);
        resumeEndTimeSound = false;
        if (UIIngamePage* page = IngamePage()) page->ActivateSpecialPowerText(false, TrasformType::None);
        // Must be read before specialCarInUse is cleared just below, as the message that depends
        // on it goes out only after the swap.
        leftFlying = Flies(specialCarInUse);
        // Sent before the swap, while the tank is still the player's car.
        if (specialCarInUse == CarId::Tank) ToCar("OnDestroyTankArea");
        specialCarInUse = CarId::None;
        isMagnetActive = isBoltMagnetActive = false;
        // Falls back to the default car if no car was ever selected.
        GameObject* regular = carSelectedRef ? carSelectedRef.get() : (carsList.empty() ? nullptr : carsList[0].get());
        if (!regular) {
            engine::logWarning("DurvantGameplay: no regular car to go back to");
            return;
        }
        newCar = CopyUnderLevelRoot(*regular);
        if (UIIngamePage* page = IngamePage()) engine::send(page->gameObject(), "OnDestroyTimeStoppedFlyer");
    }
    // Set before the swap, which depends on it. The messages after the swap are meant for the new
    // car.
    isPlayerSpecialCar = toSpecial;
    ChangePlayerCar(*newCar, position);
    if (onTheRoad) ToCar("CompleteJump", kCompleteJump);
    if (leftFlying) ToCar("OnFlyingEnded");
    // After a return to the regular car specialCarInUse is None, so this holds only for a flying
    // vehicle just taken.
    if (Flies(specialCarInUse)) {
        ToCar("StartFlying");
        ToCar("FastEndJump");
    }
}

// The special-car booster: the vehicle the booster shop picked, at once.
void DurvantGameplay::RandomSpecialCar() {
    const TrasformType type = TruckBehaviour::randomTruckFromInAppPage;
    if (type == TrasformType::None) return;
    GameObject* car = SetupSpecialCar(type);
    if (!car) return;
    isPlayerSpecialCar = true;
    // The vehicle appears where the player is. A zero position is no problem, as ChangePlayerCar
    // then uses the old car's place.
    ChangePlayerCar(*car, player ? player->transform().position() : Vec3::zero());
    if (Flies(specialCarInUse)) {
        ToCar("StartFlying");
        ToCar("FastEndJump");
    }
}

void DurvantGameplay::SpecialCarStep(float dt) {
    carChangedTimer -= dt;
    float t = carChangedTimer;
    float blinkWindow = kBlinkWindow;
    if (isPlayerSpecialCar && turboRatio >= 0) {
        t -= specialCarBoostTime;
        blinkWindow = specialCarBoostTime + kBlinkWindow + (wasStartWithSpecialCar ? kBlinkWindow : 0.0f);
    }
    // The flag keeps this from being sent again on each later step of the same tank.
    if (t < kTankLaneReleaseSeconds && specialCarInUse == CarId::Tank && tankActivateFlag) {
        tankActivateFlag = false;
        ToOwnObject("OnTankActivated", false);
    }
    if (t < blinkWindow) BlinkStep(dt, true);
    if (t >= 0) return;

    StopBlinkSource();
    if (!gameplaystarted) {
        OnChangeCarEvent(Vec3::zero());
        // The swap back to a regular car does not touch the timer, so it is reset here;
        // BackToDefaultCar does this itself.
        carChangedTimer = -1;
    } else if (player && (player->IsJumping() || player->IsLifting())) {
        // In mid-air the change is put off by a tenth of a second, again and again until the car
        // has landed.
        carChangedTimer = kLandingRetrySeconds;
    } else {
        BackToDefaultCar();
    }
}

const std::vector<engine::Ref<GameObject>>& DurvantGameplay::GetCarsFromIndex(int tierIndex) const {
    switch (tierIndex) {
        case 3: return Cars_USA;
        case 2: return Cars_NY;
        case 1: return Cars_JP;
        default: return Cars_EU;
    }
}

// The car a quit run parked (inactive, still tagged "Player") is the one the next run swaps out.
void DurvantGameplay::ReactivatePlayer() {
    // isPlayerSpecialCar stays as it is; CreatePlayerCarByRef and CreatePlayerCar clear it before
    // their swap.
    specialCarInUse = CarId::None;
    if (::PlayerKinematics* car = player.get()) car->gameObject().setActive(true);
}

void DurvantGameplay::BackToDefaultCar() {
    StopBlinkSource();
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlayGeneralGameSound(GeneralGameSounds::BackToCar);
    carChangedTimer = -1;
    // Read before OnChangeCarEvent, which clears the flag.
    const bool wasSpecial = isPlayerSpecialCar;
    OnChangeCarEvent(Vec3::zero());
    // With no time left the car gets no collision protection. It is set down at height 0 instead,
    // since the vehicle it replaces may have been above the road.
    if (gameplayTime <= 0) {
        if (wasSpecial) ToCar("OnChangePlayerEffect");
        if (player) {
            Vec3 grounded = player->transform().position();
            grounded.y = 0;
            PlaceAt(player->gameObject(), grounded);
        }
        return;
    }
    ToCar("OnCollisionProtectionActivation", true);
}

// ---- Save-me resumes

void DurvantGameplay::ResumeFromSaveMe(int seconds) {
    // Ends any countdown freeze and rearms the hurry speech and ending sound, so both can play
    // again in the time just won.
    freezeGameplayTimeTimer = -1;
    endingTimePlayed = endingTimeSpeechPlayed = false;
    gameplaystarted = true;
    // One second is added to the offer: 10 seconds set the countdown to 11.
    gameplayTime = static_cast<float>(seconds + 1);
    ToCar("OnStartRunning");
    ToLevel("PlayerIsResurrected");
}

void DurvantGameplay::OnSaveMeBoltPressed(int seconds) {
    ResumeFromSaveMe(seconds);
    // Shows and sounds a full set of three bolts, then empties the counter before the turbo
    // starts, so that the next bolt counts from the beginning.
    turboCounter = 3;
    if (UIIngamePage* page = IngamePage()) page->OnTurboBonusCollected(turboCounter);
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlayTurboBonusCollected(turboCounter);
    turboCounter = 0;
    ToOwnObject("SaveDistancesForSpecialCar", CarZ());
    ActivateTurbo();
}

void DurvantGameplay::OnSaveMeHelpingHandPressed(int seconds) {
    ResumeFromSaveMe(seconds);
    // Set after the resume messages, so the car is already running again when the timer starts.
    if (player) player->SetKeepSpeedTimer(kHelpingHandSeconds);
}
