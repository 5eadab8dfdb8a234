/*
 * Flies the helicopter through one visit. Initialize puts it behind the car, and the physics step
 * then carries it to its hover point, holds it there and counts down its exit until Leave switches
 * it off. On arrival it starts the light of the HelicopterAreaBehaviour on the same object and a
 * routine that ends the following stage after followingDuration; some special cars, a stopping
 * player or active police end it sooner. The gameplay manager's helicopter flag goes up in
 * Initialize and comes down in Leave, or in onDisable when the visit is cut off.
 */
#include "game/traffic/HelicopterBehaviour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/level/LevelRoot.h"
#include "core/math/QRTQuaternion.h"
#include "core/RandomGenerator.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/HelicopterAreaBehaviour.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "ui/framework/UIManager.h"

namespace {

using QRT::Math::QRTQuaternion;

engine::Quat Slerp(engine::Quat from, engine::Quat to, float t) {
    const QRTQuaternion q = QRTQuaternion::Slerp({from.x, from.y, from.z, from.w}, {to.x, to.y, to.z, to.w}, t);
    return {q.x, q.y, q.z, q.w};
}

// Broadcasts from the level root, or from the gameplay managers when there is no root. With
// neither, the message is dropped.
void ToLevel(std::string_view message, const engine::MessageArg& arg = {}) {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), message, arg);
    else if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
        engine::broadcast(*managers, message, arg);
}

// The tank, the fire truck, the ufo and the plane send the helicopter away; the bigfoot does not.
bool SendsHelicopterAway(CarId car) {
    return car == CarId::Tank || car == CarId::Firetruck || car == CarId::Ufo || car == CarId::Plane;
}

}  // namespace

void HelicopterBehaviour::awake() {
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
        gameplayManager_ = managers->getComponent<DurvantGameplay>();
}

PlayerKinematics* HelicopterBehaviour::Player() {
    if (!playerKinematics_)
        if (engine::GameObject* car = engine::findWithTag("Player"))
            playerKinematics_ = car->getComponent<PlayerKinematics>();
    return playerKinematics_.get();
}

// A visit: from above the centre lane behind the car to a hover point ahead of it over lane 0 or 4.
void HelicopterBehaviour::Initialize(bool) {
    if (!enemiesManager_)
        if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
            enemiesManager_ = managers->getComponent<DurvantEnemiesManager>();
    const PlayerKinematics* player = Player();
    if (!player) return;
    DurvantEnemiesManager* enemies = enemiesManager_.get();
    const float draw = enemies ? enemies->Random().Value() : 0.0f;
    // The third and fourth decimals of the draw decide: 0.1275 becomes 1275, remainder 75, lane 0;
    // 0.1234 leaves 34, lane 4. Without an enemies manager the draw is 0, which gives lane 4.
    targetLane_ = std::fmod(draw * 10000.0f, 100.0f) > 50 ? 0 : 4;
    const engine::Vec3 car = player->transform().position();
    const engine::Vec3 start{OpponentKinematics::LaneX(2), helicopterAltitude, car.z - helicopterDistance};
    transform().setPosition(start);
    transform().setRotation(engine::Quat::lookRotation(car - start));
    desiredPos_ = {OpponentKinematics::LaneX(targetLane_), helicopterAltitude, car.z + helicopterDistance};
    // The state and timers are set before the object is switched on, so its first physics step
    // already finds a fresh visit.
    currentState_ = State::Entering;
    exitingTimer_ = 0;
    propellerRotation_ = 0;
    gameObject().setActive(true);
    if (DurvantGameplay* gameplay = gameplayManager_.get()) gameplay->SetIsHelicopterActive(true);
    if (auto* rotorSound = gameObject().getComponent<engine::audio::AudioSource>())
        DurvantSoundsManager::Play(*rotorSound);
}

// ---------------------------------------------------------------- the physics step

void HelicopterBehaviour::fixedUpdate() {
    const PlayerKinematics* player = Player();
    if (!player || currentState_ == State::Inactive) return;
    const float dt = engine::time().fixedDeltaTime;
    // Checked only while following, and before the switch, so a forced exit takes its first
    // exiting step in this same physics step.
    if (currentState_ == State::Following && MustLeave(*player)) ForcedExit();
    switch (currentState_) {
        case State::Entering: EnteringStep(*player, dt); break;
        case State::Following: FollowingStep(*player, dt); break;
        case State::Exiting: ExitingStep(dt); break;
        case State::Inactive: break;
    }
    // ExitingStep may have called Leave, which resets position and rotation. The state is tested
    // again so that a helicopter already put away is not turned.
    if (currentState_ != State::Inactive) TurnAndSpin(*player, dt);
}

bool HelicopterBehaviour::MustLeave(const PlayerKinematics& player) const {
    const DurvantGameplay* gameplay = gameplayManager_.get();
    const DurvantEnemiesManager* enemies = enemiesManager_.get();
    return (gameplay && SendsHelicopterAway(gameplay->CurrentSpecialCar())) || player.PlayerIsStopping() ||
           (enemies && enemies->isPoliceActive());
}

// Ends the following stage early. It does the routine's closing work itself and also fades out the
// reporter's speech, which the timed exit leaves alone.
void HelicopterBehaviour::ForcedExit() {
    if (auto* area = gameObject().getComponent<HelicopterAreaBehaviour>()) area->StopShooting();
    if (DurvantSounds* sounds = DurvantSounds::Instance()) {
        engine::send(sounds->gameObject(), "FadeOutReporterSpeech");
        sounds->StopReduceMusicVolume();
    }
    DestroyLiveNewsFlyer();
    // The waiting routine is stopped, or it would wake later and run the closing steps a second
    // time.
    stopRoutine("SwitchToExitingStateCoroutine");
    currentState_ = State::Exiting;
}

void HelicopterBehaviour::EnteringStep(const PlayerKinematics& player, float dt) {
    // The hover point moves along with the car; its x and height stay as Initialize chose them.
    desiredPos_.z = player.transform().position().z + helicopterDistance;
    const engine::Vec3 gap = desiredPos_ - transform().position();
    const float length = gap.length();
    if (length <= kArrived) {
        currentState_ = State::Following;
        if (auto* area = gameObject().getComponent<HelicopterAreaBehaviour>()) area->StartShooting();
        // Started once, on arrival, so the time spent flying in does not count towards
        // followingDuration.
        startRoutine("SwitchToExitingStateCoroutine", followingDuration);
        return;
    }
    // Faster than the car at any gap, so it catches up: at 30 m/s a gap of one helicopterDistance
    // gives 2.1 times the speed, 63 m/s, easing towards 1.1 times, 33 m/s, as the gap closes.
    const float speed = player.Speed() * (1.1f + length / helicopterDistance);
    transform().setPosition(transform().position() + gap.normalized() * (speed * dt));
}

// Holds its point ahead of the car, bobbing, and pulled back while the car is in the air.
void HelicopterBehaviour::FollowingStep(const PlayerKinematics& player, float dt) {
    // The frequency is in cycles per second; 2 pi turns it into the radians that the sine below
    // takes.
    floatingYangle_ += floatingYfrequency * 2 * std::numbers::pi_v<float> * dt;
    const engine::Rigidbody* body = player.PlayerRigidbody();
    const engine::Vec3 car = body ? body->position() : player.transform().position();
    // A car at y 1.06 counts as 1 high, one at 0.06 or lower as 0, and one above 4.06 as 4.
    const float height = std::clamp(car.y - 0.06f, 0.0f, 4.0f);
    desiredPos_.z = car.z + helicopterDistance;
    // The position is built afresh from the hover point each step, so neither the bob nor the pull
    // back adds up over time.
    transform().setPosition(desiredPos_ + engine::Vec3::up() * (kBob * std::sin(floatingYangle_)) +
                            engine::Vec3::forward() * (-kJumpPullBack * height * dt));
}

// The position is left alone here: the helicopter stays where it was while the car drives on,
// still turning to face it, until the time is up.
void HelicopterBehaviour::ExitingStep(float dt) {
    exitingTimer_ += dt;
    if (exitingTimer_ >= exitingDuration) Leave();
}

void HelicopterBehaviour::Leave() {
    ToLevel("RemoveHelicopter");
    if (auto* rotorSound = gameObject().getComponent<engine::audio::AudioSource>())
        DurvantSoundsManager::Stop(*rotorSound);
    // Set before the object is switched off, so that onDisable finds the visit already closed and
    // returns at once.
    currentState_ = State::Inactive;
    exitingTimer_ = 0;
    transform().setPosition({});
    transform().setRotation(engine::Quat::identity());
    if (auto* area = gameObject().getComponent<HelicopterAreaBehaviour>()) area->StopShooting();
    gameObject().setActive(false);
    if (DurvantGameplay* gameplay = gameplayManager_.get()) gameplay->SetIsHelicopterActive(false);
    // Sent last, when the helicopter flag is down and the object is off, so a receiver that looks
    // at either sees the visit as over.
    ToLevel("RestartEnemiesManager", false);
}

// Taken off the road during a visit (the road cleared at the end of a run): the visit is over.
void HelicopterBehaviour::onDisable() {
    // Leave has already done the work in this case. Otherwise only the state, the timer and the
    // flag are put right, and no level messages are sent.
    if (currentState_ == State::Inactive) return;
    currentState_ = State::Inactive;
    exitingTimer_ = 0;
    if (DurvantGameplay* gameplay = gameplayManager_.get()) gameplay->SetIsHelicopterActive(false);
}

void HelicopterBehaviour::TurnAndSpin(const PlayerKinematics& player, float dt) {
    const engine::Vec3 towards = player.transform().position() - transform().position();
    // Each step covers a share of the angle still left, so the turn is quick at first and eases as
    // the nose comes round to the car.
    transform().setRotation(Slerp(transform().rotation(), engine::Quat::lookRotation(towards), kTurnRate * dt));
    propellerRotation_ += propellerRotationSpeed * dt;
    if (engine::GameObject* rotor = propellerGO.get())
        rotor->transform().setLocalRotation(engine::Quat::angleAxis(propellerRotation_, engine::Vec3::up()));
}

void HelicopterBehaviour::DestroyLiveNewsFlyer() const {
    const UIManager* ui = UIManager::Instance();
    if (UIIngamePage* page = ui && ui->ActivePage() ? ui->ActivePage()->getComponent<UIIngamePage>() : nullptr)
        page->DestroyLiveNewsFlyer();
}

engine::Routine HelicopterBehaviour::SwitchToExitingStateCoroutine(float secondsToWait) {
    co_await engine::seconds(secondsToWait);
    DestroyLiveNewsFlyer();
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->StopReduceMusicVolume();
    // ExitingStep takes over on the next physics step, counting from the 0 that Initialize put in
    // the timer.
    currentState_ = State::Exiting;
    if (auto* area = gameObject().getComponent<HelicopterAreaBehaviour>()) area->StopShooting();
}
