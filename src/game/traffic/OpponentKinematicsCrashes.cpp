#include <cmath>

#include "core/RandomGenerator.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/MasterClock.h"
#include "game/traffic/BonusBehaviour.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "ui/framework/UIManager.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

constexpr float kSideNormal = 0.9f;  // |normal.x| from which a contact is a side contact
constexpr float kSidePush = 4000.0f;
constexpr float kSwervePush = 2500.0f;
constexpr float kSwerveTime = 1.5f;

bool EdgeLane(int lane) { return lane == 0 || lane == 4; }

}  // namespace

void OpponentKinematics::onCollisionEnter(const engine::Collision& collision) {
    if (exploded || collision.contacts.empty()) return;
    engine::GameObject& other = collision.gameObject();
    const engine::Vec3 normal = collision.contacts[0].normal;
    const bool side = std::fabs(normal.x) >= kSideNormal;
    const bool playerContact = other.compareTag("Player");

    const OpponentKinematics* otherCar = other.getComponent<OpponentKinematics>();
    const bool againstPolice = otherCar && otherCar->IsBadGuy();
    if (isTruck && againstPolice && side) {
        engine::send(other, "OnTruckLateralcollision");
        return;
    }
    if (other.getComponent<TruckBehaviour>() && !side && !isTruck) return CarExplode();
    if (wandering) return CarExplode();
    if (other.name().find("mine") != std::string::npos) return;
    if (!playerContact && lastCollisionTime != -1) return;
    if (playerContact && !isTruck) {
        const PlayerKinematics* player = other.getComponent<PlayerKinematics>();
        if (player && player->IsJumping()) {
            if (auto* collider = gameObject().getComponent<engine::Collider>()) collider->setTrigger(true);
            return OnPlayerEndJump(0);
        }
    }
    if (MasterClockTime() - lastLateralCollisionTime < 0.1f && backCollisionTime > 0 && EdgeLane(currentLane)) return;
    if (againstPolice && !isTruck && !police) return CarExplode();
    if (police) return;  // its own rules are the police component's
    if (isTruck) {
        if (!side) return;
        if (other.getComponent<PlayerKinematics>()) engine::send(other, "OnTruckLateralcollision");
        return;
    }
    if (side && backCollisionTime < 1.3f) SideContact(normal, playerContact);
    else if (!side && backCollisionTime < 0) FrontContact(playerContact);
}

void OpponentKinematics::SideContact(engine::Vec3 normal, bool playerContact) {
    lastCollisionTime = MasterClockTime();
    backCollisionTime = -1;
    sideAcc = backupSideAcc;
    if (isChangingLaneCollision) return;
    if (EdgeLane(currentLane)) {
        // Crushed against the side of the road.
        if (playerContact) DestructionReport();
        PayCoins(coinsForCrashNormal);
        return CarExplode();
    }
    lastLateralCollisionTime = lastCollisionTime;
    lastCollisionTime = -1;
    const float direction = normal.x > 0 ? 1.0f : -1.0f;
    if (engine::Rigidbody* body = rb.get()) body->addForce({direction * kSidePush, 0, 0}, engine::ForceMode::Impulse);
    isChangingLaneCollision = true;
    currentLane += normal.x > 0 ? 1 : -1;
}

void OpponentKinematics::FrontContact(bool playerContact) {
    const DurvantGameplay* gameplay = gameplayManager.get();
    if (playerContact && gameplay && gameplay->IsInWrongDirection(currentLane)) {
        PayCoins(coinsForCrashNormal);
        if (engine::Rigidbody* body = rb.get()) body->setVelocity({});
        return CarExplode();
    }
    sideAcc = 20;
    backCollisionTime = kSwerveTime;
    const bool left = spawnManager && spawnManager->Random().Range(0, 100) > 50;
    if (engine::Rigidbody* body = rb.get())
        body->addForce({left ? -kSwervePush : kSwervePush, 0, 0}, engine::ForceMode::Impulse);
}

void OpponentKinematics::onTriggerEnter(engine::Collider& other) {
    if (gameObject().getComponent<BonusBehaviour>()) return;
    if (!other.gameObject().compareTag("Player")) return;
    PlayerThroughTrigger(other.gameObject());
}

void OpponentKinematics::PlayerThroughTrigger(engine::GameObject& player) {
    const DurvantGameplay* gameplay = gameplayManager.get();
    const bool special = gameplay && gameplay->IsSpecialCarActive();
    // Paid once per life of the car, however often the player drives through it.
    if (!triggerCoinsPaid) {
        triggerCoinsPaid = true;
        PayCoins(special ? coinsForCrashSpecial : coinsForCrashNormal);
    }
    const PlayerKinematics* kinematics = player.getComponent<PlayerKinematics>();
    if (isTruck && kinematics && (kinematics->IsLifting() || kinematics->IsJumping())) return;
    if (lastCollisionTime != -1) return;
    lastCollisionTime = MasterClockTime();
    engine::Rigidbody* body = rb.get();
    const engine::Rigidbody* playerBody = player.getComponent<engine::Rigidbody>();
    if (!body || !playerBody) return CarExplode();
    const float side = body->position().x >= playerBody->position().x ? 1.0f : -1.0f;
    const float throwSpeed = 12.0f + spawnManager->Random().Value() * 13.0f;
    body->setVelocity({side * throwSpeed, 0, 0.94f * playerBody->velocity().z});
    DestructionReport();
    CarExplode((body->position() + playerBody->position()) * 0.5f);
}

void OpponentKinematics::OnPlayerEndJump(float angle) {
    const DurvantGameplay* gameplay = gameplayManager.get();
    PayCoins(gameplay && gameplay->IsSpecialCarActive() ? coinsForCrashSpecial : coinsForCrashNormal);
    exploded = true;
    engine::broadcast(gameObject(), "ActivateShadow", false);
    if (engine::Rigidbody* body = rb.get()) {
        const engine::Vec3 launch = engine::Quat::angleAxis(angle, engine::Vec3::up()) * engine::Vec3{0, 60, 90};
        body->setConstraints(engine::RigidbodyConstraints::None);
        body->addForce(launch, engine::ForceMode::VelocityChange);
    }
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) {
        pool->RequestEffectInPoint(transform().position(), {}, ObjectType::Sparks);
        pool->RequestEffect(gameObject(), {}, ObjectType::Explosion, true);
        pool->RequestEffect(gameObject(), {}, ObjectType::Smoke, true);
    }
    DestructionReport();
}

void OpponentKinematics::OnOpponentDestroyed() {
    PayCoins(coinsForCrashSpecial);
    CarExplode();
}

void OpponentKinematics::CarExplode() { CarExplode(transform().position() + transform().forward()); }

void OpponentKinematics::CarExplode(engine::Vec3 point) {
    // Constraints go first: this engine drops the frozen axes of a velocity change at once.
    if (engine::Rigidbody* body = rb.get()) {
        body->setConstraints(engine::RigidbodyConstraints::None);
        body->addExplosionForce(30, point, 2, 3, engine::ForceMode::VelocityChange);
        body->addForce({0, 0, 60}, engine::ForceMode::VelocityChange);
    }
    engine::broadcast(gameObject(), "ActivateShadow", false);
    exploded = true;
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance())
        pool->RequestEffect(gameObject(), {0, 1, 0}, ObjectType::CarExplosion, true);
    if (auto* collider = gameObject().getComponent<engine::Collider>()) collider->setEnabled(false);
}

void OpponentKinematics::PayCoins(int coins) const {
    const UIManager* ui = UIManager::Instance();
    UIIngamePage* page = ui && ui->ActivePage() ? ui->ActivePage()->getComponent<UIIngamePage>() : nullptr;
    const engine::Rigidbody* body = rb.get();
    if (page && body) page->OnCoinsForCollision(body->position(), coins, false);
}

void OpponentKinematics::DestructionReport() const {
    if (engine::GameObject* root = engine::findWithTag("GameplayManagers"))
        engine::broadcast(*root, "OnDestroyspecificCar", vehicleId);
}
