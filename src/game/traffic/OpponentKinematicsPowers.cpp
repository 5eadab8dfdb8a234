// What the special vehicles' powers and the player's shield do to a traffic car.
#include <cmath>

#include "core/RandomGenerator.h"
#include "core/level/LevelRoot.h"
#include "data/ProgressionLink.h"
#include "game/progression/MissionType.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kHosePush = 20.0f;
constexpr float kHoseForward = 60.0f;

}  // namespace

// The shield takes the car as if the player had driven through it, and is spent on it.
void OpponentKinematics::OnPlayerWithShieldCollison(engine::Collider* playerCollider) {
    if (!playerCollider) return;
    engine::GameObject& player = playerCollider->gameObject();
    onTriggerEnter(*playerCollider);
    engine::send(player, "OnShieldActive", false);
}

// Hosed off the road: the car spins away and rolls free; it counts at once and pays when it
// leaves the road (the wandering check of the physics step) or hits something.
void OpponentKinematics::OnFiretruckHit() {
    if (wandering) return;
    float side = currentLane <= 1 ? -1.0f : 1.0f;
    if (currentLane == 2) side = spawnManager && spawnManager->Random().Range(0, 100) < 51 ? -1.0f : 1.0f;
    const engine::Vec3 push{side * kHosePush, 0, 0};
    if (engine::Rigidbody* body = rb.get()) {
        body->setConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotationX |
                             engine::RigidbodyConstraints::FreezeRotationZ);
        body->setVelocity({});
        body->addForceAtPosition(push, {0, 0, 0}, engine::ForceMode::Impulse);
        body->addForce(engine::Vec3{0, 0, kHoseForward} + push, engine::ForceMode::VelocityChange);
    }
    wandering = true;
    SpecialVehicleKill(CarId::Firetruck);
    if (LevelRoot* root = LevelRoot::Instance())
        engine::broadcast(root->gameObject(), "OnGenericMissionEvent", MissionType::DestroyTraffic);
    AchievementCredit();
}

void OpponentKinematics::WanderingCheck(engine::Vec3 position) {
    if (exploded || std::fabs(position.x) <= kWanderingEdge) return;
    PayCoins(coinsForCrashSpecial);
    AchievementCredit();
    CarExplode();
}

// Out of play and weightless: the ufo's beam lifts it.
void OpponentKinematics::OnTrappedByUfo() {
    exploded = true;
    if (auto* collider = gameObject().getComponent<engine::Collider>()) collider->setTrigger(true);
    if (engine::Rigidbody* body = rb.get()) {
        body->setRotation(engine::Quat::identity());
        body->setVelocity({});
        body->setConstraints(engine::RigidbodyConstraints::None);
        body->setUseGravity(false);
    }
}

// The tank's shell hits the cars in its area on the side it was fired to; never the central lane.
void OpponentKinematics::OnTankShot(bool rightDirection) {
    if (!insideTankShotArea || exploded) return;
    const bool onSide = rightDirection ? currentLane >= 3 : currentLane <= 1;
    if (!onSide) return;
    PayCoins(coinsForCrashSpecial);
    AsphaltCrack();
    CarExplode();
}
