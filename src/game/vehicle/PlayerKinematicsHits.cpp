// What the car does when it touches something solid, when it is pushed or damaged, when its
// shield or collision protection changes, and when the run's time runs out.
#include <cmath>
#include <limits>

#include "core/DurvantUtils.h"
#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/audio/DurvantSounds.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/MasterClock.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/vehicle/PlayerSoundsType.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vec3;

namespace {

constexpr float kSideContactNormal = 0.9f;   // |normal.x| from which a contact is a side contact
constexpr float kHitRateLimit = 0.5f;        // seconds after a handled hit in which contacts are ignored
constexpr float kCommentedHitChance = 70;    // percent above which the announcer comments a hit
constexpr float kHitPush = 2500;             // impulse across the road after a frontal hit
constexpr float kShooterPush = 600, kShooterPushBack = 350;
constexpr float kStopSpin = 10;              // angular impulse about the vertical when the car stops
constexpr float kDefaultSpeedKeptAfterHit = 0.5f;

using ObjectType = DurvantObjectsPool::ObjectType;

// A pooled effect that follows the car.
void CollisionEffect(engine::GameObject& car, ObjectType type, Vec3 offset) {
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) pool->RequestEffect(car, offset, type, true);
}

void BroadcastUnderLevelRoot(std::string_view message) {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), message);
}

}  // namespace

// ---- Contacts

void PlayerKinematics::onCollisionEnter(const engine::Collision& collision) {
    if (isJumping_ || MasterClockTime() - avoidFrequentCollisionTime_ < kHitRateLimit) return;
    engine::send(gameObject(), "PalyerHasCollided");

    const Vec3 normal = collision.contacts.front().normal;  // from the other collider toward the car
    const bool side = std::abs(normal.x) >= kSideContactNormal;
    if (!side && shieldOn_) {  // the traffic car takes the hit and the shield
        engine::send(collision.gameObject(), "OnPlayerWithShieldCollison", getComponent<engine::Collider>());
        return;
    }
    if (side) {
        CollisionEffect(gameObject(), ObjectType::SideCollision, {normal.x > 0 ? -1.0f : 1.0f, 1, 0});  // where it came from
    } else {
        if (random->Value() * 100 > kCommentedHitChance)
            if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlaySpeech(DurvantSounds::Speech::Collision);
        CollisionEffect(gameObject(), ObjectType::FrontCollision, transform().forward() * 1.5f + Vec3::up());
        collisionPosition_ = distance_;
    }
    engine::send(gameObject(), "PlayPlayerSound", PlayerSoundsType::Hit);
    if (!side)
        if (DurvantGameplay* gameplay = Gameplay()) gameplay->UpdateRunParameter(RunParameters::HitsCount, 1);

    if (turboOn_ || isDead_ || slipstreamOn_ || shieldOn_) return;
    avoidFrequentCollisionTime_ = MasterClockTime();
    if (!side) FrontalHit();
}

// The car keeps part of its speed, stays weak for its resistance time and is pushed one lane aside.
void PlayerKinematics::FrontalHit() {
    Rigidbody* body = PlayerRigidbody();
    if (!body) return;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    body->setVelocity(prevVel_ * (loader ? loader->GetPlayerSpeedReductionPerHit() : kDefaultSpeedKeptAfterHit));
    timeLostForHit_ = resistanceRange_.At(resistanceLevel_);
    const int side = PushSide();
    body->addForce({-kHitPush * static_cast<float>(side), 0, 0}, ForceMode::Impulse);  // away from the coming step
    if (side > 0) goOneLaneDx_ = true;
    else goOneLaneSx_ = true;
}

int PlayerKinematics::PushSide() {
    if (currentLane_ <= 0) return 1;
    if (currentLane_ >= static_cast<int>(lanes.size()) - 1) return -1;
    return random->Range(1, 100) > 50 ? 1 : -1;
}

// ---- Shield and collision protection

// On a road car the shield makes the mass infinite, so that traffic cannot push the car; its
// own velocity changes still move it.
void PlayerKinematics::OnShieldActive(bool active) {
    if (active && turboOn_) {
        backupShieldOn_ = true;
        ToOwnObject("ActivateShieldFx", true);
        return;
    }
    shieldOn_ = active;
    ToOwnObject("ActivateShieldFx", active);
    Rigidbody* body = PlayerRigidbody();
    if (!body || !RoadCar()) return;
    const bool infinite = std::isinf(body->mass());
    if (active) {
        if (!infinite) backupPlayerMass_ = body->mass();
        body->setMass(std::numeric_limits<float>::infinity());
    } else if (infinite) {
        body->setMass(backupPlayerMass_);
    }
}

void PlayerKinematics::OnEquipBooster(BoosterType type) {
    if (type != BoosterType::Shield) return;
    if (DurvantGameplay* gameplay = Gameplay()) gameplay->boosterEquipped = true;
    OnShieldActive(true);
}

void PlayerKinematics::OnCollisionProtectionActivation(bool active) {
    if (active) {
        SetSolid(false);
        const DurvantGameplay* gameplay = Gameplay();
        collisionProtectionTimer_ = gameplay ? gameplay->CollisionProtectionTime() : 0.0f;
    } else if (!turboOn_) {  // a turbo keeps the car passing through
        collisionProtectionTimer_ = -1;
        SetSolid(true);
    }
}

// ---- Damage and pushes

void PlayerKinematics::OnShooterDamage() {
    Rigidbody* body = PlayerRigidbody();
    if (!body) return;
    const float across = PushSide() > 0 ? -kShooterPush : kShooterPush;
    body->addForce(Vec3{across, 0, 0} - transform().forward() * kShooterPushBack, ForceMode::Impulse);
}

// A truck touched on its side sends the car back where it came from.
void PlayerKinematics::OnTruckLateralcollision() {
    inputLeft_ = inputRight_ = leftTap_ = rightTap_ = false;
    if (currentLane_ == prevLane_) currentLane_ += currentLane_ <= 1 ? 1 : -1;
    else currentLane_ = prevLane_;
}

// ---- Time out

void PlayerKinematics::OnTimeEnded() {
    if (turboOn_) OnTurboActive(false);
    if (slipstreamOn_) OnSlipstreamActive(false);
    if (UISharedData* shared = SharedData()) shared->ResetScoreMultiplier();
    isStopping_ = true;
    if (!isJumping_) forwardAcc_ = -std::abs(forwardAcc_);  // a jump brakes from its landing
    BroadcastUnderLevelRoot("OnTurboEnd");
    BroadcastUnderLevelRoot("OnTruckTurboEnd");
}

void PlayerKinematics::OnCheckpointEnter() {
    if (!isStopping_) return;
    isStopping_ = false;
    forwardAcc_ = std::abs(forwardAcc_);
}

// The car has braked to a stop after the time ran out: the run is over unless a save-me resumes it.
void PlayerKinematics::EndOfStop() {
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlaySpeech(DurvantSounds::Speech::TimeEnd);
    isStopping_ = false;
    forwardAcc_ = std::abs(forwardAcc_);
    if (Rigidbody* body = PlayerRigidbody()) {
        body->addTorque({0, kStopSpin, 0}, ForceMode::Impulse);
        const Vec3 velocity = body->velocity();
        body->setVelocity({velocity.x, velocity.y, 0});
        body->setConstraints(RigidbodyConstraints::None);
        body->setConstraints(RigidbodyConstraints::FreezeAll);
    }
    BroadcastUnderLevelRoot("PlayerIsDead");
    if (UIRoot* root = UIRoot::Instance()) root->LaunchTimeOutFlyer();
    engine::send(gameObject(), "OnDead");
    if (cameraRef_) engine::send(*cameraRef_, "StopShakeCamera");
    DurvantGameplay* gameplay = Gameplay();
    if (gameplay) gameplay->SetCurrentRunScore(static_cast<int>(distance_));
    PlayerPersistentData::Instance().SetBestMeters(static_cast<int>(distance_ * DurvantUtils::ToDurvantMeters));
    isDead_ = true;
    if (gameplay) engine::send(gameplay->gameObject(), "BackToDefaultCar");
}
