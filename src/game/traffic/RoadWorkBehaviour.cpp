/*
 * Handles the player's car running into a road-work piece, and the piece's way back to the pool. A
 * hit cuts the forward velocity, then sends the barrier message, the sound and the splinters, and
 * ends in BackToPool; update reaches the same exit by distance. Both work from the cached player_,
 * which is looked up again when the player's car changes.
 */
#include "game/traffic/RoadWorkBehaviour.h"

#include "core/level/LevelRoot.h"
#include "game/audio/DurvantSounds.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr engine::Vec3 kSplintersOffset{0, 1.5f, 1.3f};

}  // namespace

// A forward speed of 20 m/s becomes 19, 18 or 17 from Low to High; a value outside the enum leaves
// it at 20.
float RoadWorkBehaviour::SpeedFactor(DamageLevel level) {
    switch (level) {
        case DamageLevel::Low: return 0.95f;
        case DamageLevel::Medium: return 0.9f;
        case DamageLevel::High: return 0.85f;
    }
    return 1;
}

void RoadWorkBehaviour::start() {
    FindPlayer();
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    gameplayManager_ = managers ? managers->getComponent<DurvantGameplay>() : nullptr;
}

void RoadWorkBehaviour::FindPlayer() {
    engine::GameObject* car = engine::findWithTag("Player");
    player_ = car ? car->getComponent<PlayerKinematics>() : nullptr;
}

void RoadWorkBehaviour::BackToPool() {
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance())
        pool->NotifyDestroyingParent(gameObject(), DurvantObjectsPool::ObjectType::RoadWork);
    else gameObject().setActive(false);
}

void RoadWorkBehaviour::update() {
    const engine::Rigidbody* body = player_ ? player_->PlayerRigidbody() : nullptr;
    // With the piece at z 100, the car has to be beyond 130.
    if (body && body->position().z - transform().position().z > kReturnDistance) BackToPool();
}

void RoadWorkBehaviour::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& car = other.gameObject();
    if (!car.compareTag("Player")) return;
    if (!player_) FindPlayer();
    // Without a player component, the body is taken from the object that entered the trigger.
    if (engine::Rigidbody* body = player_ ? player_->PlayerRigidbody() : car.getComponent<engine::Rigidbody>()) {
        engine::Vec3 velocity = body->velocity();
        if (velocity.z > kSlowestSlowedSpeed) {
            velocity.z *= SpeedFactor(damageLevel);
            body->setVelocity(velocity);
        }
    }
    const CarId special = gameplayManager_ ? gameplayManager_->CurrentSpecialCar() : CarId::None;
    // With no gameplay manager the message still goes out. A Tank or Firetruck skips this message
    // alone; slowdown, sound and splinters still apply.
    if (special != CarId::Tank && special != CarId::Firetruck)
        if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "HitBarrier");
    if (DurvantSounds* sounds = DurvantSounds::Instance())
        sounds->PlayGeneralGameSound(DurvantSounds::GeneralGameSounds::WoodHit);
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) {
        // Requested on the car, because the piece itself is given back just below.
        pool->RequestEffect(player_ ? player_->gameObject() : car, kSplintersOffset,
                            DurvantObjectsPool::ObjectType::WoodHitFx, true);
    }
    BackToPool();
}
