/*
 * Moves a pick-up along the road, lets a magnet draw it to the car and retires it once touched.
 * Enabling puts it on the spawn manager's bonus list and disabling takes it off. Each physics step
 * sets the rigidbody's speed first and then writes the transform for pull, spin and bob. Slowing,
 * pull, ufo and road works are flags that outlast a single step, so ResetBonus clears them when
 * the object is placed again.
 */
#include "game/traffic/BonusBehaviour.h"

#include <algorithm>
#include <cmath>

#include "core/level/LevelRoot.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/MasterClock.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/SpawnableObjectType.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

// None stands for no effect, and onTriggerEnter then requests nothing from the pool.
ObjectType CollectionEffect(ObjectType kind) {
    switch (kind) {
        case ObjectType::BonusTurbo: return ObjectType::PickupBolt;
        case ObjectType::BonusMoney:
        case ObjectType::BonusMoneyBig: return ObjectType::PickupCoins;
        case ObjectType::BonusMagnet: return ObjectType::PickupMagnet;
        case ObjectType::BonusShield: return ObjectType::PickupShield;
        default: return ObjectType::None;
    }
}

bool IsCoin(ObjectType kind) { return kind == ObjectType::BonusMoney || kind == ObjectType::BonusMoneyBig; }

// The turn is multiplied in from the left, so it goes about the world's up axis even when the
// model itself is tilted.
void TurnAboutUp(engine::Transform& transform, float degrees) {
    transform.setRotation(engine::Quat::angleAxis(degrees, engine::Vec3::up()) * transform.rotation());
}

}  // namespace

void BonusBehaviour::awake() {
    FindPlayer();
    rb = gameObject().getComponent<engine::Rigidbody>();
    // Without the tagged object spawnManager stays empty, and onEnable and onDisable then leave
    // the bonus list alone.
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers")) {
        gameplayManager = managers->getComponent<DurvantGameplay>();
        spawnManager = managers->getComponent<DurvantSpawnManager>();
    }
}

void BonusBehaviour::start() {
    startPosition = transform().localPosition();
    startTime = MasterClockTime();
}

void BonusBehaviour::onEnable() {
    if (DurvantSpawnManager* spawner = spawnManager.get()) spawner->__bonuses.Add(*this);
}

void BonusBehaviour::onDisable() {
    if (DurvantSpawnManager* spawner = spawnManager.get()) spawner->__bonuses.Remove(*this);
}

// Also the handler of "OnChangePlayerCar": all three references are replaced together, so none
// still points to the previous car.
void BonusBehaviour::FindPlayer() {
    playerRef = engine::findWithTag("Player");
    playerRb = playerRef ? playerRef->getComponent<engine::Rigidbody>() : nullptr;
    playerKinematics = playerRef ? playerRef->getComponent<PlayerKinematics>() : nullptr;
}

// A SpawnableObjectType on the object takes precedence over the kind in bonusData.
DurvantObjectsPool::ObjectType BonusBehaviour::PlacedKind() const {
    const auto* placed = gameObject().getComponent<SpawnableObjectType>();
    return placed ? placed->type : bonusData.type;
}

void BonusBehaviour::ResetBonus(int lane) {
    // A lane outside the range, such as -1, keeps the present x.
    if (lane >= 0 && lane < DurvantSpawnManager::kLanes) {
        engine::Vec3 position = transform().position();
        position.x = OpponentKinematics::LaneX(lane);
        transform().setPosition(position);
    }
    isInRoadWorks = underUfo = magnetActivated = activateSlowingDown = false;
    // Zero marks a pull that has not begun. A point left from the last placement would make
    // FollowMagnet start its flight from there.
    startMagnetPoint = {};
    startMagnetTime = 0;
    // Half a degree per unit of z staggers a row of coins: z 90 turns by -45 degrees, z 400 wraps
    // to 40 and turns by -20.
    if (IsCoin(bonusData.type)) TurnAboutUp(transform(), -std::fmod(transform().position().z, 360.0f) / 2.0f);
}

void BonusBehaviour::SetIsInRoadWorks(bool inRoadWorks) {
    isInRoadWorks = inRoadWorks;
    // MyFixedUpdate skips ControlSpeed from now on, so the last speed set would otherwise carry
    // the pick-up on.
    if (inRoadWorks && rb) rb->setVelocity({});
}

void BonusBehaviour::MyFixedUpdate() {
    if (underUfo) return;
    if (!playerRef) FindPlayer();
    TutorialBoltHint();
    const float dt = engine::time().fixedDeltaTime;
    if (!isInRoadWorks) ControlSpeed(dt);
    if (Pulled()) FollowMagnet();
    if (rotationSpeed != 0) TurnAboutUp(transform(), rotationSpeed * dt);
    if (verticalSpeed != 0) {
        // With a verticalDistance of 0.2 the height swings from 0.2 below the starting height to
        // 0.2 above it.
        const float bob = verticalDistance * std::sin((MasterClockTime() - startTime) * verticalSpeed);
        transform().setLocalPosition({startPosition.x, startPosition.y + bob, startPosition.z});
    }
}

// A bolt close ahead during the tutorial's turbo step calls that step's popup.
void BonusBehaviour::TutorialBoltHint() {
    if (bonusData.type != DurvantObjectsPool::ObjectType::BonusTurbo || !playerRef) return;
    DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    // The on-screen check keeps the popup from being called again at each physics step while the
    // bolt is near.
    if (!tutorial || !tutorial->TutorialActive() || tutorial->IsTutorialOnScreen() ||
        tutorial->NextTutorial() != DurvantTutorialManager::TutorialType::Turbo)
        return;
    const float near = DurvantTutorialManager::TUTORIAL_WITH_SLOWMOTION ? 30.0f : 20.0f;
    if (transform().position().z - playerRef->transform().position().z < near) tutorial->ShowTutorial();
}

void BonusBehaviour::ControlSpeed(float dt) {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const float carSpeed = playerRb ? playerRb->velocity().z : 0.0f;
    const float ownSpeed = bonusSpeed * kToMetersPerSecs;
    float speed = ownSpeed;
    if (activateSlowingDown) {
        // The target stays 80 km/h (22.2 m/s) under the car but not below 0: a car at 30 m/s gives
        // about 7.8, one at 15 gives 0.
        const float target = std::max(0.0f, carSpeed - kSlowingMargin * kToMetersPerSecs);
        const float current = body->velocity().z;
        // Closes 80 * dt of the gap, which is 0.8 of it in a step of 0.01 s.
        speed = current + dt * (target - current) * 80.0f;
    }
    body->setVelocity({0, 0, speed});
    const PlayerKinematics* car = playerKinematics.get();
    // The switch comes after the velocity is set, so the new mode takes effect from the next step.
    // Slowing ends once the car is at least as fast as both the pick-up and its own speed; 125
    // km/h means 34.7 m/s.
    if (!activateSlowingDown) {
        if (car && (car->PlayerIsDead() || car->PlayerIsStopping())) activateSlowingDown = true;
    } else if (carSpeed >= speed && carSpeed >= ownSpeed) {
        activateSlowingDown = false;
    }
}

bool BonusBehaviour::Pulled() const {
    const DurvantGameplay* gameplay = gameplayManager.get();
    const ObjectType kind = PlacedKind();
    // A coin once caught stays pulled after the magnet runs out, through magnetActivated. A bolt
    // is pulled only while the tank's magnet is active.
    if (IsCoin(kind)) return magnetActivated || (gameplay && gameplay->MagnetActive());
    return kind == ObjectType::BonusTurbo && gameplay && gameplay->TankMagnetActive();
}

void BonusBehaviour::FollowMagnet() {
    if (!playerRef) return;
    const engine::Vec3 target = playerRef->transform().position();
    const engine::Vec3 position = transform().position();
    if ((target - position).length() >= magnetRadius) return;
    magnetActivated = true;
    const float now = static_cast<float>(engine::time().time);
    if (startMagnetPoint == engine::Vec3{}) {
        startMagnetPoint = position;
        startMagnetTime = now;
    }
    // Start point and time are fixed but the target is the car's present position, so the pick-up
    // reaches a moving car when t is 1. With 0.3 s, t is 0.5 after 0.15 s: halfway between the
    // two.
    const float t = std::clamp((now - startMagnetTime) / magnetMovementDuration, 0.0f, 1.0f);
    transform().setPosition(startMagnetPoint + (target - startMagnetPoint) * t);
}

void BonusBehaviour::OnTrappedByUfo() {
    // From here MyFixedUpdate returns at once, so neither speed nor spin is written over what
    // moves the freed body.
    underUfo = true;
    if (engine::Rigidbody* body = rb.get()) {
        body->setRotation(engine::Quat::identity());
        body->setVelocity({});
        body->setConstraints(engine::RigidbodyConstraints::None);
    }
}

void BonusBehaviour::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& collector = other.gameObject();
    if (!collector.compareTag("Player") && !collector.compareTag("BonusSpecialTrigger")) return;
    const ObjectType kind = PlacedKind();
    DurvantObjectsPool* pool = DurvantObjectsPool::Instance();
    if (const ObjectType effect = CollectionEffect(kind); pool && effect != ObjectType::None)
        pool->RequestEffect(collector, {0, 1, 1.7f}, effect, true);
    const BonusData collected{kind, bonusData.coinsToGain};
    // The whole level hears of the collection; without a level root the message goes to the
    // managers object alone.
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "OnBonusCollected", collected);
    else if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
        engine::send(*managers, "OnBonusCollected", collected);
    // A kind without a pool is just switched off, which also takes it off the bonus list through
    // onDisable.
    if (pool && pool->PoolOf(kind)) pool->NotifyDestroyingParent(gameObject(), kind);
    else gameObject().setActive(false);
}
