/*
 * Steers a police car or road block through its life by a state machine stepped in fixedUpdate.
 * Each step measures the distance d to the player, positive when the car is ahead, then looks for
 * traffic to dodge, advances the state and last checks whether the car is out of range. Speeds and
 * lane steps go to the OpponentKinematics on the same object. Initialize has to run before a new
 * life, since it resets the flags that make paying, counting and handing over the turn happen
 * once. Removal is just marked here, by the CanBeDestroyed state; a road block skips the states
 * and goes back to the pool itself.
 */
#include "game/traffic/PoliceBehaviour.h"

#include <algorithm>
#include <cmath>

#include "core/LayerNames.h"
#include "core/RandomGenerator.h"
#include "core/level/LevelRoot.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/progression/MissionType.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "ui/framework/UIManager.h"

namespace {

using EnemyState = PoliceBehaviour::EnemyState;
using EnterStyle = PoliceBehaviour::EnterStyle;

// Body velocities are in m/s while the speed limits here are in km/h: 25 m/s is 90 km/h.
constexpr float kToKmh = 3.6f;
constexpr float kSideNormal = 0.9f;
constexpr float kSideProbeOffset = 3.33f;
constexpr float kSideProbeLength = 20.0f;

// Europe and any environment not listed fall to 2, so the result always fits the four elements of
// policeMaterials.
std::size_t MaterialIndex(Environments environment) {
    switch (environment) {
        case Environments::NY: return 0;
        case Environments::Asia: return 1;
        case Environments::USA: return 3;
        default: return 2;
    }
}

// With no level root the message goes to the gameplay managers instead; with neither it is
// dropped.
void ToLevel(std::string_view message, const engine::MessageArg& arg) {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), message, arg);
    else if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
        engine::broadcast(*managers, message, arg);
}

}  // namespace

void PoliceBehaviour::awake() {
    rb_ = gameObject().getComponent<engine::Rigidbody>();
    // Probes cast against the inverse of this mask, so blocks, bonuses and the player never count
    // as traffic to dodge.
    ignoreLayers_ = engine::layerBit(engine::kIgnoreRaycastLayer) | LayerNames::GetMask({"Blocks", "Bonus", "Player"});
    opponentK_ = gameObject().getComponent<OpponentKinematics>();
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers")) {
        gameplayManager_ = managers->getComponent<DurvantGameplay>();
        spawnManager_ = managers->getComponent<DurvantSpawnManager>();
        enemiesManager_ = managers->getComponent<DurvantEnemiesManager>();
        const auto* environment = managers->getComponent<DurvantEnvironment>();
        // Without an environment component the car gets the Europe material.
        const auto& material = policeMaterials[MaterialIndex(environment ? environment->currentEnvironment : Environments::Europe)];
        engine::Transform* body = transform().find("police_car");
        auto* renderer = body ? body->gameObject().getComponent<engine::render::Renderer>() : nullptr;
        if (renderer && material) renderer->setSharedMaterial(material);
    }
    // Comes last because it reads the references gathered above.
    Initialize(false);
}

// ResetPoliceLights has to come first: it finds the particle system without which
// StartPoliceLights does nothing. In a first life Initialize has already tried to light a car from
// behind, before the particles were known, so that is repeated here. A police car from ahead stays
// dark until ActivatePolice.
void PoliceBehaviour::start() {
    ResetPoliceLights();
    if (engine::GameObject* carShadow = shadow.get()) carShadow->setActive(true);
    isNowSuperable_ = false;
    if (behaviour == ObjectType::RoadBlock || enterStyle == EnterStyle::FromBehind) StartPoliceLights(true);
}

// Searches by tag while the cached reference is empty, so a player that appears after this car is
// still found. The result can be null, and callers have to check it.
PlayerKinematics* PoliceBehaviour::Player() {
    if (!playerKin_)
        if (engine::GameObject* car = engine::findWithTag("Player")) playerKin_ = car->getComponent<PlayerKinematics>();
    return playerKin_.get();
}

void PoliceBehaviour::SetSpeed(float forwardAcc, float maxSpeedKmh) {
    if (OpponentKinematics* car = opponentK_.get()) car->SetupBadGuyParameters(forwardAcc, maxSpeedKmh);
}

// ---------------------------------------------------------------- messages

void PoliceBehaviour::Initialize(bool updateGameplay) {
    Player();
    state_ = EnemyState::Approaching;
    // Read before the SetSpeed calls below, because ResetBadGuy puts these values back as the
    // car's own.
    if (const OpponentKinematics* car = opponentK_.get()) badGuyBackupValues_ = {car->forwardAcc, car->maxSpeed};
    isNowSuperable_ = false;
    handedOver_ = false;
    // Lets DectivatePolice send OnEndPoliceCar once in this life.
    counted_ = true;
    destroyed_ = false;
    lifeTimer_ = -1;
    if (enterStyle == EnterStyle::FromBehind) {
        // A car from behind needs a high limit to overtake the player; one from ahead gets 140
        // km/h so that the player can close the gap.
        SetSpeed(15, 380);
        StartPoliceLights(true);
    } else {
        SetSpeed(5, 140);
        ResetPoliceLights();
    }
    if (DurvantGameplay* gameplay = gameplayManager_.get()) gameplay->SetIsBadGuyActive(updateGameplay);
}

// Index 0 gives 50, 1 gives 30 and 2 gives 20; any other index leaves keepDistance as it was.
void PoliceBehaviour::InitializeDistance(int spawnIndex) {
    static constexpr std::array<float, 3> distances = {50, 30, 20};
    if (spawnIndex >= 0 && spawnIndex < static_cast<int>(distances.size()))
        keepDistance = distances[static_cast<std::size_t>(spawnIndex)];
}

// Starts the car's turn; a finished car, one already holding or a wreck is not started again.
void PoliceBehaviour::ActivatePolice() {
    if (destroyed_ || (state_ != EnemyState::Approaching && state_ != EnemyState::WaitingMyTurn)) return;
    if (enterStyle == EnterStyle::FromFront)
        if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlaySpeech(DurvantSounds::Speech::PoliceEnter);
    const PlayerKinematics* player = Player();
    // A car level with or behind the player keeps its state, so a later call can still start it.
    if (!player || transform().position().z - player->transform().position().z <= 0) return;
    state_ = EnemyState::KeepDistance;
    // Starts the turn at the player's own pace, so the gap neither opens nor closes abruptly.
    SetSpeed(player->ForwardAcceleration(), player->CurrentSpeed());
    lifeTimer_ = lifeTime;
    StartPoliceLights(true);
}

// Ends the car's part in the action, both as a message and at the end of Destroyed. The counted_
// flag keeps a second call from reporting the same car again.
void PoliceBehaviour::DectivatePolice() {
    if (counted_) {
        counted_ = false;
        if (DurvantEnemiesManager* enemies = enemiesManager_.get())
            engine::send(enemies->gameObject(), "OnEndPoliceCar");
    }
    // For a wreck this does not start a new turn, since destroyed_ stops ActivatePolice;
    // LeavingCheck can still mark it removable.
    state_ = EnemyState::Approaching;
    if (behaviour == ObjectType::Police) HandOver();
}

// Gives the traffic car back the acceleration and speed limit saved by Initialize. The flags for
// counting and handing over are not touched here; Initialize resets those.
void PoliceBehaviour::ResetBadGuy() {
    isChangingLane_ = false;
    destroyed_ = false;
    if (DurvantGameplay* gameplay = gameplayManager_.get()) gameplay->SetIsBadGuyActive(false);
    SetSpeed(badGuyBackupValues_[0], badGuyBackupValues_[1]);
    state_ = EnemyState::Approaching;
    ToLevel("RestartEnemiesManager", false);
}

// The turn goes to the next car of a group from behind once per turn: repeated, it would start a
// finished car again or restart the next car's turn.
void PoliceBehaviour::HandOver() {
    if (enterStyle != EnterStyle::FromBehind || handedOver_) return;
    // Set before sending, so that a call back into this car during the message would find the turn
    // already passed on.
    handedOver_ = true;
    if (DurvantSpawnManager* spawner = spawnManager_.get())
        engine::send(spawner->gameObject(), "ActivateNextPoliceCar", isMyTurn_);
}

// ---------------------------------------------------------------- the physics step

void PoliceBehaviour::fixedUpdate() {
    const PlayerKinematics* player = Player();
    if (!player) return;
    const float dt = engine::time().fixedDeltaTime;
    const float d = transform().position().z - player->transform().position().z;
    if (behaviour == ObjectType::RoadBlock) return RoadBlockStep(*player, d);
    // No probing during a lane step; the OnChangeLaneEnd message clears the flag and turns it on
    // again.
    if (!isChangingLane_) LookAhead();
    // When the player is stopping, the car drives off at up to 280 km/h instead of holding its
    // place. The turn is not passed on here but later, in MakeRemovable.
    if (player->PlayerIsStopping() && state_ != EnemyState::GoAway && state_ != EnemyState::CanBeDestroyed) {
        state_ = EnemyState::GoAway;
        SetSpeed(90, 280);
    }
    StateStep(*player, d, dt);
    // Runs after StateStep, so a car already made removable in this step is not handled twice.
    LeavingCheck(d);
}

// Keeps the siren going by restarting it when it has ended, and gives the block back to the pool
// once it is more than 30 m behind the player or more than 10 m above it. Without a player body
// the height test counts as 0 and never removes it.
void PoliceBehaviour::RoadBlockStep(const PlayerKinematics& player, float d) {
    engine::audio::AudioSource* siren = Siren();
    if (siren && !siren->isPlaying()) DurvantSoundsManager::Play(*siren);
    const engine::Rigidbody* playerBody = player.PlayerRigidbody();
    const float above = playerBody ? transform().position().y - playerBody->position().y : 0.0f;
    if (d >= kBehindLimit && above <= kTooHigh) return;
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) {
        pool->NotifyDestroyingExplosion(&gameObject());
        pool->NotifyDestroyingParent(gameObject(), ObjectType::RoadBlock);
    }
}

// Advances the state by at most one change per call. The distance d decides when a car takes its
// place or is done, and dt just runs down the turn.
void PoliceBehaviour::StateStep(const PlayerKinematics& player, float d, float dt) {
    const bool fromBehind = enterStyle == EnterStyle::FromBehind;
    switch (state_) {
        case EnemyState::Approaching:
            // With keepDistance 40 a car from behind takes its place once it is more than 20 m
            // ahead, while one from ahead starts when the gap falls below 40 m.
            if (fromBehind && d > keepDistance - 20) {
                // Turn 0 starts by itself; cars with another number wait, near the player's speed,
                // for the turn to be handed on.
                if (isMyTurn_ == 0) {
                    ActivatePolice();
                } else {
                    state_ = EnemyState::WaitingMyTurn;
                    SetSpeed(player.ForwardAcceleration(), player.CurrentSpeed());
                }
            } else if (!fromBehind && d < keepDistance) {
                ActivatePolice();
            } else if (player.TurboOn()) {
                // A player in turbo would rush past, so the car gives up its approach; 50 km/h
                // lets it drop behind, where GoAway ends.
                SetSpeed(70, 50);
                state_ = EnemyState::GoAway;
            }
            break;
        case EnemyState::KeepDistance: {
            KeepUpDrag(d, keepDistance);
            const engine::Rigidbody* playerBody = player.PlayerRigidbody();
            const float speed = playerBody ? playerBody->velocity().z * kToKmh : 0.0f;
            // The limit follows the player's measured speed: 25 m/s gives 90 km/h. The clamp keeps
            // a player rolling backwards from giving a negative limit and holds the car to
            // clampSpeedAt.
            SetSpeed(player.ForwardAcceleration(), std::clamp(speed, 0.0f, clampSpeedAt));
            // Time runs down in this state alone, so approaching or waiting does not shorten the
            // turn.
            lifeTimer_ -= dt;
            if (lifeTimer_ < 0) EndTurn();
            break;
        }
        case EnemyState::GoAway:
            // A car sent away is done at 200 m ahead, sooner than the 250 m LeavingCheck allows in
            // other states.
            if (d > kGoneAhead || d < kBehindLimit) MakeRemovable();
            break;
        // Nothing more to do here; the car waits to be removed.
        case EnemyState::CanBeDestroyed: break;
        case EnemyState::WaitingMyTurn:
            KeepUpDrag(d, 1.5f * keepDistance);
            // A waiting car closer than keepDistance speeds up to get clear of the player.
            // Otherwise it is held to 80 percent of the player's speed, 80 km/h at 100, so that
            // the gap shrinks again.
            if (d < keepDistance && !player.TurboOn())
                SetSpeed(20, 380);
            else
                SetSpeed(player.ForwardAcceleration(), std::clamp(0.8f * player.CurrentSpeed(), 0.0f, clampSpeedAt));
            break;
    }
}

// More drag beyond the limit slows a car that has run too far ahead. With keepDistance 40 the
// limit is 40 m during the turn and 60 m while waiting.
void PoliceBehaviour::KeepUpDrag(float d, float limit) {
    if (engine::Rigidbody* body = rb_.get()) body->setDrag(d > limit ? 0.3f : 0.1f);
}

// Hands over at once, so the next car need not wait until this one has dropped out of sight; the
// later call from MakeRemovable then does nothing.
void PoliceBehaviour::EndTurn() {
    state_ = EnemyState::GoAway;
    SetSpeed(70, 50);
    HandOver();
}

// Also hands over the turn, for cars that leave without EndTurn, such as when the player stops or
// the car falls out of range.
void PoliceBehaviour::MakeRemovable() {
    state_ = EnemyState::CanBeDestroyed;
    ResetPoliceLights();
    HandOver();
}

// Out of range: a car from ahead, or one from behind once it has been ahead of the player.
void PoliceBehaviour::LeavingCheck(float d) {
    // Stays set once the car has been ahead. Without it, a car placed 40 m behind would be past
    // the -30 limit and removed in its first step.
    if (enterStyle == EnterStyle::FromBehind && d > 0) isNowSuperable_ = true;
    const bool mayLeave = enterStyle == EnterStyle::FromFront || isNowSuperable_;
    if (mayLeave && state_ != EnemyState::CanBeDestroyed && (d < kBehindLimit || d > kAheadLimit)) MakeRemovable();
}

// ---------------------------------------------------------------- dodging traffic

void PoliceBehaviour::LookAhead() {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::current();
    const engine::Rigidbody* body = rb_.get();
    OpponentKinematics* car = opponentK_.get();
    if (!world || !body || !car) return;
    // The probe grows from 4 to 15 above 250 km/h, as less time is left to react. In a
    // wrong-direction lane it is 100, because the speeds of the two cars add up.
    float probe = body->velocity().z * kToKmh > 250 ? 15.0f : 4.0f;
    if (const DurvantGameplay* gameplay = gameplayManager_.get(); gameplay && gameplay->IsInWrongDirection(car->CurrentLane()))
        probe = 100;
    const engine::Vec3 start = transform().position() + engine::Vec3{0, 1, 3.4f};
    engine::RaycastHit hit;
    if (!world->raycast(start, {0, 0, 1}, hit, probe, ~ignoreLayers_)) return;
    // Other police cars and road blocks are not dodged, so cars of one group do not push each
    // other out of their lanes.
    if (!hit.collider || hit.collider->gameObject().getComponent<PoliceBehaviour>()) return;
    DurvantSpawnManager* spawner = spawnManager_.get();
    const int draw = spawner ? spawner->Random().Range(0, 100) : 0;
    // Without a spawn manager the draw is 0 and the first choice is -1.
    int side = draw <= 50 ? -1 : 1;
    // From an edge lane the first choice is always inward, whatever was drawn.
    if (car->CurrentLane() == 0) side = 1;
    if (car->CurrentLane() == 4) side = -1;
    if (CheckLaneBySide(side, start)) StepAside(side);
    else if (CheckLaneBySide(-side, start)) StepAside(-side);
}

// Returns true when the lane looks free. The ray starts 3.33 to the side of the front probe and
// reaches 20 ahead; without a physics world the lane counts as free.
bool PoliceBehaviour::CheckLaneBySide(int side, engine::Vec3 start) const {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::current();
    if (!world) return true;
    engine::RaycastHit hit;
    const engine::Vec3 from = start + engine::Vec3{static_cast<float>(side) * kSideProbeOffset, 0, 0};
    return !world->raycast(from, {0, 0, 1}, hit, kSideProbeLength, ~ignoreLayers_);
}

void PoliceBehaviour::StepAside(int side) {
    // Set before the message: if the step ended during it, OnChangeLaneEnd would clear the flag,
    // and setting it afterwards would leave LookAhead switched off.
    isChangingLane_ = true;
    if (OpponentKinematics* car = opponentK_.get()) engine::send(car->gameObject(), "OnChangeLaneBadGuy", side);
}

// ---------------------------------------------------------------- destruction

void PoliceBehaviour::onCollisionEnter(const engine::Collision& collision) {
    if (collision.contacts.empty() || !collision.gameObject().compareTag("Player")) return;
    const bool side = std::fabs(collision.contacts[0].normal.x) >= kSideNormal;
    // A police car survives a bump from the front or back, while a road block goes down on any
    // contact with the player. The report is made here because the traffic car's collision rules
    // shove no police car and so report none.
    if (side || behaviour == ObjectType::RoadBlock) Destroyed(true);
}

void PoliceBehaviour::onTriggerEnter(engine::Collider& other) {
    // No report, since the traffic car's own trigger handler sends it for the same passage.
    if (other.gameObject().compareTag("Player")) Destroyed(false);
}

void PoliceBehaviour::Destroyed(bool report) {
    // Once per life. Not the traffic car's exploded flag: driven through, the traffic car explodes
    // first and reports the car itself; the police reward, lights and count are still to come.
    if (destroyed_) return;
    destroyed_ = true;
    const UIManager* ui = UIManager::Instance();
    if (UIIngamePage* page = ui && ui->ActivePage() ? ui->ActivePage()->getComponent<UIIngamePage>() : nullptr)
        engine::send(page->gameObject(), "OnPoliceDestroyed");
    if (report) {
        ToLevel("OnDestroyspecificCar", OpponentKinematics::kPoliceVehicleId);
        ToLevel("OnGenericMissionEvent", MissionType::DestroyTraffic);
    }
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlaySpeech(DurvantSounds::Speech::BadGuy);
    if (engine::Rigidbody* body = rb_.get()) {
        // Freed before the blast, as frozen axes would lose their part of the velocity change.
        body->setConstraints(engine::RigidbodyConstraints::None);
        body->addExplosionForce(30, transform().position() + transform().forward(), 2, 3,
                                engine::ForceMode::VelocityChange);
    }
    // Marks the traffic car as a wreck too, so that both components agree.
    if (OpponentKinematics* car = opponentK_.get()) car->SetIsExploded(true);
    ResetPoliceLights();
    // Has to follow ResetPoliceLights, which switches the shadow on again.
    if (engine::GameObject* carShadow = shadow.get()) carShadow->setActive(false);
    DectivatePolice();
}

// ---------------------------------------------------------------- lights and siren

engine::audio::AudioSource* PoliceBehaviour::Siren() const {
    return gameObject().getComponent<engine::audio::AudioSource>();
}

// Lights and siren go together: without the particle system the siren is left alone as well.
// Clearing before playing removes flashes left from an earlier run.
void PoliceBehaviour::StartPoliceLights(bool on) {
    engine::render::ParticleSystem* particles = policeLightsParticles_.get();
    if (!particles) return;
    engine::audio::AudioSource* siren = Siren();
    if (on) {
        particles->clear();
        particles->play();
        if (siren) DurvantSoundsManager::Play(*siren);
    } else {
        particles->stop();
        if (siren) DurvantSoundsManager::Stop(*siren);
    }
}

// Puts the car in its quiet state and finds the particle system StartPoliceLights works with. With
// no lights object set, neither the shadow nor the siren is touched.
void PoliceBehaviour::ResetPoliceLights() {
    engine::GameObject* lights = policeLights.get();
    if (!lights) return;
    if (engine::GameObject* carShadow = shadow.get()) carShadow->setActive(true);
    policeLightsParticles_ = lights->getComponent<engine::render::ParticleSystem>();
    // Stopped here as well, because StartPoliceLights returns before reaching the siren when the
    // lights have no particle system.
    if (engine::audio::AudioSource* siren = Siren()) DurvantSoundsManager::Stop(*siren);
    StartPoliceLights(false);
}
