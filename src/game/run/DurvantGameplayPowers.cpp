// Turbo, truck turbo, magnet, shield, coins and boosters.
#include <algorithm>

#include "core/level/LevelRoot.h"
#include "data/ProgressionLink.h"
#include "game/audio/DurvantSounds.h"
#include "game/progression/MissionType.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

using ObjectType = DurvantObjectsPool::ObjectType;

namespace {

constexpr float kTurboShakeNoise = 0.4f;
constexpr float kTurboShakeSmoothTime = 0.5f;
// Handed to the spawn manager when a turbo starts; TurboStep puts 1 back once less than half of
// the turbo is left.
constexpr float kTurboTrafficMultiplier = 0.002f;

DurvantSounds* Sounds() { return DurvantSounds::Instance(); }

// Without an installed ProgressionLink the event is dropped, not kept for later.
void Achievement(AchievementType type, float value) {
    if (ProgressionLink* progression = ProgressionLink::Installed()) progression->AchievementEvent(type, value);
}

}  // namespace

// A bonus reached after the player's death, or without a player, counts for nothing: no coins, no
// mission event, no sound.
void DurvantGameplay::OnBonusCollected(BonusBehaviour::BonusData bonus) {
    if (!player || player->PlayerIsDead()) return;
    switch (bonus.type) {
        case ObjectType::BonusTurbo:
            CollectBolt();
            break;
        case ObjectType::BonusMoney:
        case ObjectType::BonusMoneyBig: {
            // The multiplier applies before anything is counted, so with the double coins booster
            // a bonus of 5 adds 10 to the session and to both achievements. The mission event
            // carries the kind of bonus, not the amount.
            const int coins = moneyMultiplier * bonus.coinsToGain;
            SetCoinsCollected(coinsForSession + coins);
            const bool big = bonus.type == ObjectType::BonusMoneyBig;
            ToLevel("OnGenericMissionEvent", big ? MissionType::CollectBigCoins : MissionType::CollectCoins);
            if (DurvantSounds* sounds = Sounds()) sounds->PlayBonusCollected(bonus.type);
            Achievement(AchievementType::COINS_MEDIUM, static_cast<float>(coins));
            Achievement(AchievementType::COINS_HARD, static_cast<float>(coins));
            break;
        }
        case ObjectType::BonusMagnet:
            ToLevel("OnGenericMissionEvent", MissionType::CollectMagnet);
            // A second magnet starts the time afresh; what was left of the first is not added.
            magnetBonusTimer = kMagnetSeconds;
            isMagnetActive = true;
            ToCar("ActivateMagnetFx", true);
            if (DurvantSounds* sounds = Sounds()) sounds->PlayBonusCollected(bonus.type);
            break;
        case ObjectType::BonusShield:
            ToLevel("OnGenericMissionEvent", MissionType::CollectShield);
            if (DurvantSounds* sounds = Sounds()) sounds->PlayBonusCollected(bonus.type);
            ToCar("OnShieldActive", true);
            break;
        default:
            break;
    }
}

// Three bolts make a turbo.
void DurvantGameplay::CollectBolt() {
    if (DurvantSounds* sounds = Sounds()) sounds->PlaySpeech(DurvantSounds::Speech::Bolt);
    ToLevel("OnGenericMissionEvent", MissionType::CollectBolt);
    // Bolts one and two light the page's indicator and play their sound; the third does so too,
    // then sets the counter back to 0 and starts the turbo. Bolts picked up while that turbo runs
    // count from 1 again, until TurboStep clears them at its end.
    if (++turboCounter > 3) return;
    if (UIIngamePage* page = IngamePage()) page->OnTurboBonusCollected(turboCounter);
    if (DurvantSounds* sounds = Sounds()) sounds->PlayTurboBonusCollected(turboCounter);
    if (turboCounter < 3) return;
    turboCounter = 0;
    // The distance is saved before the turbo starts; TurboStep sends the matching
    // "RestoreDistancesForSpecialCar" when it ends.
    ToOwnObject("SaveDistancesForSpecialCar", CarZ());
    ActivateTurbo();
}

// Starts two clocks from one length: turboRatio falls from 1 and ends the turbo in TurboStep,
// carTurboTimer counts seconds for the blink sound in TurboEndingStep. The length must therefore
// be settled before the timer and the camera shake take it.
void DurvantGameplay::ActivateTurbo() {
    // A tutorial turbo is shorter; the configured length stays for the turbos after it.
    activeTurboDuration = turboDuration;
    // The special car is tested first, so its turbo keeps the full length even during the
    // tutorial.
    if (isPlayerSpecialCar) {
        StopBlinkSource();
        ToCar("ActivateBlink", true);
    } else if (TutorialIsActive()) {
        DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
        tutorial->ActivateIngameArrows(true);
        tutorial->SetDeactivatePlayerInputs(false);
        activeTurboDuration = kTutorialTurboShare * turboDuration;
    }
    carTurboTimer = activeTurboDuration;
    // If the countdown has stopped the run, this sets it going again and clears
    // wasgameplaystarted, so CountdownStep does not report the time-out a second time.
    ExtendGameplay();
    turboRatio = 1;
    if (UIIngamePage* page = IngamePage()) page->OnTurboActive(true);
    ToLevel("ActivateTruckTurbo", false);
    ToCar("OnTurboActive", true);
    if (engine::GameObject* camera = CameraObject())
        engine::send(*camera, "StartShakeCamera",
                     FollowCharacter::ShakeData(activeTurboDuration, kTurboShakeNoise, kTurboShakeSmoothTime));
    if (spawnManager) spawnManager->SetTurboTrafficMultiplier(kTurboTrafficMultiplier);
}

// The page gets the ratio from before this step, the car the one after it, which can be slightly
// below 0 on the last step.
void DurvantGameplay::TurboStep(float dt) {
    UIIngamePage* page = IngamePage();
    if (page) page->OnTurboBarUpdate(turboRatio);
    // With a length of 5 s, a frame of 0.02 s takes 0.004 off the ratio. A length of zero or less
    // takes off a whole 1, which ends the turbo at once and avoids the division.
    turboRatio -= activeTurboDuration > 0 ? dt / activeTurboDuration : 1.0f;
    ToCar("OnTurboUpdate", turboRatio);
    if (turboRatio < 0.5f && spawnManager) spawnManager->SetTurboTrafficMultiplier(1);
    if (turboRatio < 0.3f)
        if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->CanSpawnTrucks();
    if (turboRatio > 0) return;

    // Bolts collected during the turbo are lost here, in step with the indicators reset below.
    turboCounter = 0;
    turboRatio = -1;
    ToOwnObject("RestoreDistancesForSpecialCar", CarZ());
    if (isPlayerSpecialCar) {
        wasStartWithSpecialCar = false;
        StopBlinkSource();
    }
    ToCar("OnTurboActive", false);
    if (page) {
        page->OnTurboActive(false);
        page->ResetTurboIndicators();
    }
    ToCar("ActivateBlink", true);
}

// The turbo's last two seconds play the blink loop.
void DurvantGameplay::TurboEndingStep(float dt) {
    carTurboTimer -= dt;
    // Passing false keeps this to the sound; the car itself is not told to blink.
    if (carTurboTimer < kBlinkWindow) BlinkStep(dt, false);
    if (carTurboTimer < 0) {
        carTurboTimer = -1;
        StopBlinkSource();
    }
}

// One frame of the blink window: the loop plays and, when asked, the car blinks every 0.1 s.
void DurvantGameplay::BlinkStep(float dt, bool blinkCar) {
    // The period timer runs even when the car is not to blink. The source is started again only
    // once it has stopped, so the loop is not cut off on every frame.
    blinkCarTimer -= dt;
    if (blinkCarSource && !blinkCarSource->isPlaying()) PlayBlinkSource();
    if (blinkCarTimer >= 0) return;
    blinkCarTimer = kBlinkPeriod;
    if (blinkCar) ToCar("ActivateBlink", false);
}

// A repeated activation during a running truck turbo neither refills the ratio nor sends
// "OnSlipstreamActive" again; a ratio below 0 marks that none is running.
void DurvantGameplay::ActivateTruckTurbo(bool active) {
    ExtendGameplay();
    if (!active) {
        EndTruckTurbo();
    } else if (truckTurboRatio < 0) {
        truckTurboRatio = 1;
        ToCar("OnSlipstreamActive", true);
    }
}

// The -1 is what lets the next ActivateTruckTurbo(true) start. The car is sent the message even if
// no truck turbo was running.
void DurvantGameplay::EndTruckTurbo() {
    truckTurboRatio = -1;
    ToCar("OnSlipstreamActive", false);
}

// With a slipstreamDuration of 2 s, a frame of 0.05 s takes 0.025, so it lasts about 40 frames.
// Call it during a truck turbo: from the idle -1, every call would send the end message again.
void DurvantGameplay::TruckTurboStep(float dt) {
    truckTurboRatio -= slipstreamDuration > 0 ? dt / slipstreamDuration : 1.0f;
    if (truckTurboRatio <= 0) EndTruckTurbo();
}

// Expects a running timer. Called at the idle -1 it would switch isMagnetActive off as well, even
// where a special car had set it. isBoltMagnetActive is left alone.
void DurvantGameplay::MagnetStep(float dt) {
    magnetBonusTimer -= dt;
    if (magnetBonusTimer >= 0) return;
    ToCar("ActivateMagnetFx", false);
    isMagnetActive = false;
    magnetBonusTimer = -1;
}

// The values are set, not multiplied, so equipping double coins twice still gives 2. An unknown
// type returns before boosterEquipped is set.
void DurvantGameplay::OnEquipBooster(BoosterType type) {
    switch (type) {
        case BoosterType::Turbo: startWithTurbo = true; break;
        case BoosterType::SpecialCar: startWithSpecialCar = wasStartWithSpecialCar = true; break;
        case BoosterType::DoubleCoins: moneyMultiplier = 2; break;
        case BoosterType::DoubleExp: expMultiplier = 2; break;
        case BoosterType::MoreCheckpointTime:
            boosterMoreCheckpointTimeSeconds = kMoreCheckpointTimeBoosterSeconds;
            break;
        default: return;
    }
    boosterEquipped = true;
}

// Slipstreams and hits add up, while the combo keeps its best: 7 followed by 4 stays 7. For
// Booster the value is an index into initboosters, and one outside the array is ignored.
void DurvantGameplay::UpdateRunParameter(RunParameters parameter, int value) {
    switch (parameter) {
        case RunParameters::Slipstream: slipstreamCounter += value; break;
        case RunParameters::MaxCombo: maxCombo = std::max(maxCombo, value); break;
        case RunParameters::HitsCount: hitsCounter += value; break;
        case RunParameters::Booster:
            if (value >= 0 && value < static_cast<int>(initboosters.size()))
                initboosters[static_cast<std::size_t>(value)] = true;
            break;
    }
}

// Clears what UpdateRunParameter gathers; the multipliers and start flags set by OnEquipBooster
// keep their values.
void DurvantGameplay::ResetRunParameter() {
    slipstreamCounter = maxCombo = hitsCounter = 0;
    initboosters = {};
}
