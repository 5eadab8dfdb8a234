/*
 * Puts police groups and the news helicopter on the road when the enemies director asks. Both take
 * a lane through BadGuyLane and a fresh number from the shared placement counter. Police cars join
 * the common opponents list, so the ordinary removal passes take them off again. The helicopter
 * stays in its own reference, is reused while that is held, and leaves only through
 * ClearHelicopter.
 */
#include <algorithm>

#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/HelicopterAreaBehaviour.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/traffic/SpawnableObjectType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

// Police groups and the news helicopter, placed on the enemies director's request.

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

constexpr float kFrontStart = 200.0f;  // a car from ahead: metres ahead of the player, then 30 m apart
constexpr float kFrontSpacing = 30.0f;
constexpr float kBehindStart = 10.0f;  // a car from behind: metres behind, then 40 m apart
constexpr float kBehindSpacing = 40.0f;

// The pool can hand the same object out again, so each placement gets its own number. List entries
// with an older number then fail IsPlacedNow and are dropped without touching the object's new
// use.
void MarkPlaced(engine::GameObject& object, ObjectType type, std::uint32_t placement) {
    auto* placed = object.getComponent<SpawnableObjectType>();
    if (!placed) placed = &object.addComponent<SpawnableObjectType>();
    placed->type = type;
    placed->placement = placement;
}

}  // namespace

void DurvantSpawnManager::ActivateBadGuy(DurvantEnemiesManager::EnemyData data) {
    if (data.type == ObjectType::Helicopter) return PlaceHelicopter();
    for (int index = 0; index < data.quantity; ++index) PlacePoliceCar(data, index);
}

// A lane away from the player's; when every lane is taken, the lane farthest from it.
int DurvantSpawnManager::BadGuyLane() {
    // A result of -1 means no lane is free. The fallback sends lanes 0 to 2 to lane 4, and lanes 3
    // and 4, or a missing player, to lane 0.
    const int lane = ChooseFreeLane(true, false);
    if (lane >= 0) return lane;
    return player && player->CurrentLane() <= 2 ? kLanes - 1 : 0;
}

void DurvantSpawnManager::PlaceHelicopter() {
    engine::GameObject* helicopter = helicopterOpponent_.get();
    DurvantObjectsPool* pool = DurvantObjectsPool::Instance();
    if (!helicopter && pool) helicopter = pool->RequestObject(ObjectType::Helicopter);
    if (!helicopter) return;
    helicopter->setActive(true);
    helicopter->transform().setRotation(engine::Quat::identity());
    MarkPlaced(*helicopter, ObjectType::Helicopter, ++placements_);
    const int lane = BadGuyLane();
    if (auto* car = helicopter->getComponent<OpponentKinematics>()) {
        car->SetCurrentLane(lane);
        engine::send(*helicopter, "OnReset");
    }
    engine::send(*helicopter, "Initialize", true);
    helicopterOpponent_ = helicopter;
}

void DurvantSpawnManager::PlacePoliceCar(DurvantEnemiesManager::EnemyData data, int index) {
    DurvantObjectsPool* pool = DurvantObjectsPool::Instance();
    engine::GameObject* object = pool ? pool->RequestObject(data.type) : nullptr;
    if (!object || !player) return;
    auto* police = object->getComponent<PoliceBehaviour>();
    if (police) {
        police->enterStyle = data.enterStyle;
        // Turns run backwards: in a group of three, indices 0, 1 and 2 get turns 2, 1 and 0, so
        // the car placed nearest the player has the highest turn.
        police->SetMyTurn(data.quantity - 1 - index);
    }
    const float carZ = CarZ();
    const auto a = static_cast<float>(index);
    const bool fromFront = data.enterStyle == PoliceBehaviour::EnterStyle::FromFront;
    const engine::Rigidbody* carBody = player->PlayerRigidbody();
    // With index 2, a car from the front stands 200 + 60 = 260 m ahead at the player's x, and one
    // from behind 10 + 80 = 90 m back at x 0.
    const engine::Vec3 position = fromFront
        ? engine::Vec3{carBody ? carBody->position().x : 0.0f, 0, carZ + kFrontStart + kFrontSpacing * a}
        : engine::Vec3{0, 0, carZ - kBehindStart - kBehindSpacing * a};
    object->transform().setPosition(position);
    object->transform().setRotation(engine::Quat::identity());
    if (auto* body = object->getComponent<engine::Rigidbody>()) {
        body->setPosition(position);
        body->setRotation(engine::Quat::identity());
    }
    if (!fromFront) engine::send(*object, "InitializeDistance", index);
    MarkPlaced(*object, data.type, ++placements_);
    if (auto* car = object->getComponent<OpponentKinematics>()) {
        car->SetCurrentLane(BadGuyLane());
        engine::send(*object, "OnReset");
    }
    engine::send(*object, "Initialize", true);
    if (opponents_.size() == opponents_.capacity())
        engine::logWarning("DurvantSpawnManager: more than ", opponents_.capacity(), " objects on the road");
    // The entry takes the counter's current value, which must still be the number MarkPlaced
    // stamped, so nothing in between may place another object. A full list only logs a warning and
    // then grows.
    opponents_.push_back({engine::Ref<engine::GameObject>(object), placements_});
}

void DurvantSpawnManager::ActivateNextPoliceCar(int lastPoliceIndex) {
    for (const Placed& entry : opponents_) {
        if (!IsPlacedNow(entry) || entry.object->getComponent<SpawnableObjectType>()->type != ObjectType::Police) continue;
        auto* police = entry.object->getComponent<PoliceBehaviour>();
        // Matches the neighbours on both sides: for a last index of 1, the cars with turns 0 and 2
        // are activated. Handlers of this message must not add to or erase from the list while the
        // loop walks it.
        if (police && std::abs(police->MyTurn() - lastPoliceIndex) == 1) engine::send(*entry.object, "ActivatePolice");
    }
}

void DurvantSpawnManager::ClearHelicopter() {
    engine::GameObject* helicopter = helicopterOpponent_.get();
    if (!helicopter) return;
    if (auto* area = helicopter->getComponent<HelicopterAreaBehaviour>()) area->StopShooting();
    helicopter->setActive(false);
    // Dropping the reference makes the next PlaceHelicopter ask the pool again.
    helicopterOpponent_ = nullptr;
}
