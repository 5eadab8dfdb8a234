/*
 * Turns left and right presses into single cannon shots. The input handlers only record a press;
 * update then passes it through Aim, which sets the goal angle, Swing, which turns the turret
 * towards it, and Fire, which zeroes the goal so that the following Swings bring the turret home.
 * goalYRotation therefore carries the phase: non-zero while aiming, 0 while returning or at rest.
 * startTurretTime is the clock behind both directions of the swing.
 */
#include "game/vehicle/TankBehaviour.h"

#include <algorithm>

#include "game/audio/DurvantEffectsSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/MasterClock.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/vehicle/SpecialVehiclePowers.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"

using engine::Quat;
using engine::Vec3;
using ObjectType = DurvantObjectsPool::ObjectType;

namespace {

constexpr float kShakeSeconds = 0.3f, kShakeNoise = 0.4f;
constexpr float kMinSideOffset = 2, kMaxSideOffset = 8;  // metres of a miss beside the aim line
// The draw runs from 0 to 99 and must exceed this, so 76 to 99 trigger the speech: about 24 shots
// in 100.
constexpr int kBoomAbove = 75;                           // of 100: the announcer's share of shots
constexpr float kCrackLift = 0.1f;

}  // namespace

void TankBehaviour::start() {
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
        spawnManager = managers->getComponent<DurvantSpawnManager>();
    kinematics = getComponent<PlayerKinematics>();
    if (engine::Transform* found = transform().find("PlayerCar/tank_turret")) turret = &found->gameObject();
    // Without a turret update returns at once, so presses are recorded but no shot follows.
    if (!turret) engine::logWarning("TankBehaviour: no turret \"PlayerCar/tank_turret\" on ", gameObject().name());
    cameraManager = engine::findWithTag("MainCamera");
    ActivateMuzzleFx(false);
    readyToMove = inputsEnable = true;
    if (turret) turret->transform().setRotation(Quat::identity());
    goalYRotation = 0;
}

void TankBehaviour::OnLeftInputDown() {
    if (!inputsEnable || !readyToMove) return;
    inputsEnable = false;
    inputLeft = true;
}

void TankBehaviour::OnRightInputDown() {
    if (!inputsEnable || !readyToMove) return;
    inputsEnable = false;
    inputRight = true;
}

// The turret stands still while the game is paused.
void TankBehaviour::update() {
    if (MasterIsPaused() || !turret) return;
    const float dt = MasterDeltaTime();
    // A tank without PlayerKinematics counts as being on its lane. The early return also holds the
    // swing clock and the muzzle timer.
    if (kinematics && !kinematics->IsOnLane()) {
        WaitForTheLane();
        return;
    }
    Aim();
    startTurretTime += dt;
    Swing(goalYRotation);
    if (goalYRotation != 0 && SpecialVehiclePowers::AngleBetween(TurretYaw(), goalYRotation) < kAimedWithin &&
        fireOnceFlag != oldFireOnceFlag)
        Fire();
    MuzzleStep(dt);
}

// Changing lanes: the turret points straight ahead. An aim not yet fired waits as a press, since
// the press that steers the tank off its lane is taken for an aim in the same frame.
void TankBehaviour::WaitForTheLane() {
    turret->transform().setRotation(Quat::identity());
    if (goalYRotation != 0 && fireOnceFlag != oldFireOnceFlag) (goalYRotation > 180 ? inputLeft : inputRight) = true;
    // Aim restarts the swing clock only when the goal changes, so the goal has to return to 0 for
    // the saved press to count as a new aim.
    goalYRotation = 0;
}

void TankBehaviour::Aim() {
    float goal = goalYRotation;
    int flag = 0;
    // If both presses are pending, left is taken now and right stays set for the next frame.
    if (inputLeft) {
        goal = 360 - goalRotation;
        inputLeft = false;
        flag = 1;
    } else if (inputRight) {
        goal = goalRotation;
        inputRight = false;
        flag = -1;
    }
    // A press towards the side already aimed at changes nothing and leaves the clock running.
    if (flag != 0 && goal != goalYRotation) {
        startTurretTime = 0;
        fireOnceFlag = flag;
    }
    goalYRotation = goal;
}

void TankBehaviour::Swing(float goalOfThisFrame) {
    const bool returning = goalOfThisFrame == 0;
    // The blend factor grows with the time since the aim began. At turretSpeed 25 it reaches 1
    // after 0.04 s: with frames of 0.02 s a 10 degree swing gets to about 5 degrees, then to 10,
    // and fires in that second frame. The clock is not reset for the way back, which eases in at
    // the slower turretReturnSpeed.
    const float factor = std::clamp(startTurretTime * (returning ? turretReturnSpeed : turretSpeed), 0.0f, 1.0f);
    engine::Transform& t = turret->transform();
    t.setRotation(SpecialVehiclePowers::Nlerp(t.rotation(), Quat::fromEuler({0, goalYRotation, 0}), factor));
    // Refreshed only on the way back: after a 10 degree swing, presses are refused until the
    // turret is within 2 degrees of straight ahead.
    if (returning) readyToMove = SpecialVehiclePowers::AngleBetween(TurretYaw(), goalYRotation) <= kReadyWithin;
}

void TankBehaviour::Fire() {
    // The side must be read before the goal is zeroed below: 10 means right, 350 means left.
    const bool right = goalYRotation < 180;
    oldFireOnceFlag = 0;
    // This ends the aim, so the next update cannot fire again without a new press.
    goalYRotation = 0;
    SpecialVehiclePowers::ToLevel("OnTankShot", right);
    DurvantSounds* sounds = DurvantSounds::Instance();
    if (sounds) sounds->PlayGeneralGameSound(DurvantSounds::GeneralGameSounds::TankCannon);
    if (cameraManager)
        engine::send(*cameraManager, "StartShakeCamera", FollowCharacter::ShakeData(kShakeSeconds, kShakeNoise, 0));
    ActivateMuzzleFx(true);
    // Without a sounds instance this draw is skipped, and the side offset below then takes the
    // generator's next value instead.
    if (sounds && static_cast<int>(random->Value() * 100000) % 100 > kBoomAbove)
        sounds->PlaySpeech(DurvantSounds::Speech::Boom);

    const float side = kMinSideOffset + (kMaxSideOffset - kMinSideOffset) * random->Value();
    const Vec3 aim = Vec3::forward() * maxShotDistance + (right ? Vec3::right() : -Vec3::right()) * side;
    // Comes before the pool test because the call has to shoot the car even when there is no pool
    // to show effects.
    const bool hit = spawnManager && spawnManager->ShotNearestTrafficVehicle(right, minShotDistance, maxShotDistance);
    DurvantObjectsPool* pool = DurvantObjectsPool::Instance();
    if (!pool) return;
    pool->RequestEffect(gameObject(), aim, ObjectType::TankExplosion, false);
    // The explosion is requested for a hit as well; its sound here and the crack belong to a miss.
    if (hit) return;
    DurvantEffectsSounds::Play(transform().position() + aim, ObjectType::TankExplosion);
    pool->RequestEffect(gameObject(), aim + Vec3::up() * kCrackLift, ObjectType::AsphaltCrack, false);
}

void TankBehaviour::ActivateMuzzleFx(bool active) {
    if (!TankMuzzle) return;
    tankMuzzleScale = 2;
    TankMuzzle->setActive(active);
    // A negative timer means that no flash is showing.
    tankMuzzleTimer = active ? kMuzzleSeconds : -1;
    if (!TankMuzzleSmoke) return;
    if (active) TankMuzzleSmoke->play();
    else TankMuzzleSmoke->stop();
}

void TankBehaviour::MuzzleStep(float dt) {
    if (tankMuzzleTimer < 0) return;
    tankMuzzleTimer -= dt;
    // A frame longer than kMuzzleSeconds ends the flash in the same update that fired it.
    if (tankMuzzleTimer < 0) {
        ActivateMuzzleFx(false);
        return;
    }
    tankMuzzleScale += kMuzzleGrowth * dt;
    SpecialVehiclePowers::SetUniformScale(*TankMuzzle, tankMuzzleScale);
}

float TankBehaviour::TurretYaw() const { return turret->transform().eulerAngles().y; }
