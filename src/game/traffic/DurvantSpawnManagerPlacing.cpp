// Placing the spawn manager's kinds on the road and taking them off it again.
#include "game/traffic/DurvantSpawnManager.h"

#include <algorithm>

#include "core/MersenneRandomGenerator.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "data/UnlockingManager.h"
#include "game/run/MasterClock.h"
#include "game/traffic/DurvantSpawnManager1.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/traffic/SpawnableObjectType.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

constexpr float kObstacleLaneBlock = 2.0f;  // seconds a road-works or guard-rail piece keeps its lane

bool IsPickUp(ObjectType type) { return DurvantObjectsPool::IsABonus(type); }

// Kinds a save-me leaves on the road.
bool StaysOnResurrection(ObjectType type) {
    switch (type) {
        case ObjectType::Checkpoint:
        case ObjectType::StartGuardRail:
        case ObjectType::CentralGuardRail:
        case ObjectType::EndGuardRail:
        case ObjectType::RoadWork: return true;
        default: return IsPickUp(type);
    }
}

}  // namespace

// ---------------------------------------------------------------- placing

OpponentKinematics* DurvantSpawnManager::SpawnObject(const SpawnableObjectClass& entry, int quantity,
                                                     float distanceBetween, int forceLane,
                                                     engine::Vec3 positionOffset) {
    DurvantObjectsPool* pool = DurvantObjectsPool::Instance();
    const bool truck = DurvantObjectsPool::IsATruck(entry.type);
    // The lane is drawn once per call, so all the coins of a chain share it.
    const int lane = forceLane >= 0 ? forceLane : ChooseFreeLane(false, false);
    // Other kinds need a usable lane. A truck needs either a forced lane or one already planned in
    // nextTruckLane_, and may pass with no free lane at all.
    if (!pool || !player || (!truck && lane < 0) || (truck && nextTruckLane_ < 0 && forceLane < 0)) return nullptr;
    const engine::Rigidbody* carBody = player->PlayerRigidbody();
    const float carZ = carBody ? carBody->position().z : player->transform().position().z;
    const DurvantGameplay* gameplay = gameplay_.get();
    const bool tutorial = ActiveTutorial() != nullptr;
    OpponentKinematics* result = nullptr;
    bool big = false;
    for (int n = 0; n < quantity; ++n) {
        ObjectType kind = entry.type;
        if (kind == ObjectType::BonusMoney && !tutorial) {
            const int draw = random_->Range(0, 100);
            const bool wrongWay = gameplay && lane >= 0 && gameplay->IsInWrongDirection(lane);
            // Once set, `big` holds for the rest of the chain. In a wrong-way lane every coin is
            // big; elsewhere only the last can be, on a draw of 51 to 99.
            big = big || wrongWay || (n == quantity - 1 && draw > 50);
            if (big) kind = ObjectType::BonusMoneyBig;
        }
        engine::GameObject* object = pool->RequestObject(kind);
        // A kind the pool can't supply leaves a gap, since the following objects still use their
        // own n for the distance.
        if (!object) continue;
        // Five coins 5 m apart with no offset come to 200, 205 and so on to 220 m ahead, then 5 m
        // more as pick-ups, so 205 to 225 m.
        engine::Vec3 position = engine::Vec3{0, 0, carZ + kSpawnAhead + static_cast<float>(n) * distanceBetween} + positionOffset;
        if (IsPickUp(kind)) position.z += kPickUpExtra;
        object->transform().setPosition(position);
        object->transform().setRotation(engine::Quat::identity());
        if (auto* body = object->getComponent<engine::Rigidbody>()) body->setPosition(position);
        auto* placed = object->getComponent<SpawnableObjectType>();
        if (!placed) placed = &object->addComponent<SpawnableObjectType>();
        placed->type = kind;
        placed->placement = ++placements_;

        // A checkpoint is never treated as a car, even if it carries the component, so it gets no
        // lane here and the call returns null for it.
        OpponentKinematics* car = kind == ObjectType::Checkpoint ? nullptr : object->getComponent<OpponentKinematics>();
        if (car) {
            int carLane = lane;
            if (truck) {
                ++isTruckOnScreen_;
                // A forced lane wins. While extra trucks are active a new lane is drawn for each
                // truck; otherwise the planned one is used. The clamp below turns a failed draw of
                // -1 into lane 0.
                carLane = forceLane >= 0 ? forceLane : (moreTrucks_ ? ChooseFreeLane(false, false) : nextTruckLane_);
            }
            car->SetCurrentLane(std::clamp(carLane, 0, kLanes - 1));
            engine::send(*object, "OnReset");
        }
        if (lane >= 0 && (kind == ObjectType::BonusMoney || kind == ObjectType::BonusMoneyBig))
            freeLanes_[static_cast<std::size_t>(lane)] = kChainLaneBlock;
        if (IsPickUp(kind)) engine::send(*object, "ResetBonus", lane);
        if (truck && car) car->SetIsTruck(true);
        // The placed truck uses up the first planned position, and a lane is drawn for the next
        // one. With no plan left the lane becomes -1, which makes the check at the top refuse
        // further unforced trucks. Tutorial trucks leave the plan untouched.
        if (truck && car && !tutorial) {
            if (!nextTruckSpawnPosition_.empty()) nextTruckSpawnPosition_.erase(nextTruckSpawnPosition_.begin());
            nextTruckLane_ = nextTruckSpawnPosition_.empty() ? -1 : ChooseFreeLane(false, true);
        }
        if (opponents_.size() == opponents_.capacity())
            engine::logWarning("DurvantSpawnManager: more than ", opponents_.capacity(), " objects on the road");
        opponents_.push_back({engine::Ref<engine::GameObject>(object), placed->placement});
        result = car;
    }
    return result;
}

void DurvantSpawnManager::SpawnSingleObstacle(TrackObstaclesManager::SpawnObstacleData data) {
    DurvantObjectsPool* pool = DurvantObjectsPool::Instance();
    const int lane = data.selectedLane;
    // A lane outside 0 to 4 is ignored, as it would index past the lane timers below.
    if (!pool || !player || lane < 0 || lane >= kLanes) return;
    engine::GameObject* object = pool->RequestObject(data.obstaclesType);
    if (!object) return;
    float yaw = 180;
    // Road works are turned at random around 180 degrees: a draw of 0.25 gives 180 - 40 + 20 =
    // 160.
    if (data.obstaclesType == ObjectType::RoadWork) yaw += -40.0f + 80.0f * random_->Value();
    else if (data.obstaclesType == ObjectType::StartGuardRail) yaw = 0;
    const engine::Vec3 position{OpponentKinematics::LaneX(lane), 0, CarZ() + kSpawnAhead + data.zOffset};
    const engine::Quat rotation = engine::Quat::angleAxis(yaw, engine::Vec3::up());
    object->transform().setPosition(position);
    object->transform().setRotation(rotation);
    if (auto* body = object->getComponent<engine::Rigidbody>()) {
        body->setPosition(position);
        body->setRotation(rotation);
    }
    // Restarts the lane's countdown, which update runs down.
    freeLanes_[static_cast<std::size_t>(lane)] = kObstacleLaneBlock;
    auto* placed = object->getComponent<SpawnableObjectType>();
    if (!placed) placed = &object->addComponent<SpawnableObjectType>();
    placed->type = data.obstaclesType;
    placed->placement = ++placements_;
    if (auto* coins = data.obstaclesType == ObjectType::BonusMoneyBig ? object->getComponent<BonusBehaviour>() : nullptr) {
        // The reset goes first so that it can't undo the road-works flag set after it.
        coins->ResetBonus(lane);
        coins->SetIsInRoadWorks(true);
    }
    opponents_.push_back({engine::Ref<engine::GameObject>(object), placed->placement});
}

std::vector<int> DurvantSpawnManager::GetLanesOccuppiedByTrucks() const {
    std::vector<int> lanes;
    // IsPlacedNow is asked first because it also proves that the object and its type component
    // exist, which the kind check then reads without testing.
    for (std::size_t i = opponents_.size(); i-- > 0;) {
        const Placed& entry = opponents_[i];
        if (!IsPlacedNow(entry) || !DurvantObjectsPool::IsATruck(entry.object->getComponent<SpawnableObjectType>()->type))
            continue;
        if (const auto* truck = entry.object->getComponent<OpponentKinematics>()) lanes.push_back(truck->CurrentLane());
    }
    return lanes;
}

void DurvantSpawnManager::SpawnTrafficRandomly(float startDistance, int quantity, int distanceBetween) {
    pendingTraffic_ = {startDistance, quantity, distanceBetween};
    const SpawnableObjectClass traffic(ObjectType::TrafficVehicle, 0, 0, 0, 0, 0);
    // Each car is a separate call, so each draws its own lane and is left out if none is free. A
    // start of 50 with three cars 20 m apart gives 250, 270 and 290 m ahead.
    for (int i = 0; i < quantity; ++i)
        SpawnObject(traffic, 1, 0, -1, {0, 0, startDistance + static_cast<float>(i * distanceBetween)});
}

// ---------------------------------------------------------------- removal

bool DurvantSpawnManager::IsPlacedNow(const Placed& entry) const {
    // An entry counts only while its object exists, is active and still bears the number given at
    // placing. A mismatch means the object has since been placed again under another entry.
    const engine::GameObject* object = entry.object.get();
    if (!object || !object->activeSelf()) return false;
    const auto* placed = object->getComponent<SpawnableObjectType>();
    return placed && placed->placement == entry.placement;
}

void DurvantSpawnManager::update() {
    if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->UpdateSkippableTutorialTimer();
    const float dt = MasterDeltaTime();
    updateTimer_ -= dt;
    // At most one pass runs per frame, however long the frame was, because the timer is set afresh
    // instead of catching up.
    if (updateTimer_ < 0) {
        RemovalPass();
        updateTimer_ = kRemovalInterval;
    }
    // A timer stops once it falls below zero, so an idle lane stays negative, like the initial -1.
    for (float& timer : freeLanes_)
        if (timer >= 0) timer -= dt;
}

// Looks at a few listed objects per pass, the last one included.
void DurvantSpawnManager::RemovalPass() {
    const int count = static_cast<int>(opponents_.size());
    if (count == 0) {
        carCounter_ = 0;
        return;
    }
    // The window moves on with each pass: with ten objects, four per pass and no removals, it
    // covers 0 to 3, 4 to 7, then 8 and 9, and starts over. The loop reads the size again because
    // erasing shortens the list.
    const int end = std::clamp(carCounter_ + carsEvaluatedPerFrame, 0, count);
    for (int index = carCounter_; index < end && index < static_cast<int>(opponents_.size()); ++index) {
        // A copy, not a reference, because the entry is erased before its object is handed back.
        const Placed entry = opponents_[static_cast<std::size_t>(index)];
        if (!IsPlacedNow(entry)) {
            // Handed back by itself (collected, passed): the object may already serve another placement.
            opponents_.erase(opponents_.begin() + index);
            continue;
        }
        if (!ShouldRemove(*entry.object)) continue;
        opponents_.erase(opponents_.begin() + index);
        HandBack(*entry.object);
    }
    carCounter_ = end >= count ? 0 : end;
}

bool DurvantSpawnManager::ShouldRemove(engine::GameObject& object) const {
    // Call this only after IsPlacedNow has passed, since the type component is read unchecked.
    const auto type = object.getComponent<SpawnableObjectType>()->type;
    const engine::Rigidbody* carBody = player ? player->PlayerRigidbody() : nullptr;
    // While turbo runs, turbo pick-ups go wherever they are on the road.
    if (player && player->TurboOn() && type == ObjectType::BonusTurbo) return true;
    const auto* body = object.getComponent<engine::Rigidbody>();
    // Police are judged by their own state and height alone; the distances below never apply to
    // them.
    if (const auto* police = object.getComponent<PoliceBehaviour>())
        return police->CanBeDestroyed() || (body && body->position().y > kTooHigh);
    // Without both bodies no distance can be measured, so the object stays.
    if (!body || !carBody) return false;
    const engine::Vec3 at = body->position();
    const float behind = carBody->position().z - at.z;
    if (at.y > kTooHigh) return true;
    if (type == ObjectType::TrafficVehicle) {
        if (behind > kTrafficBehind) return true;
        auto* car = object.getComponent<OpponentKinematics>();
        // Traffic can also go while far ahead: once the run has passed 200 m, a car with a
        // positive minimum distance is dropped at 250 m or more from the player.
        return car && car->MinDistanceFromFromPlayer() > 0 && player->Distance() > kSpawnAhead &&
               car->CurrentDistanceFromFromPlayer() >= 250.0f;
    }
    // Other kinds last longer than traffic: 9 m behind, a traffic car is gone, while a coin stays
    // until it is more than 30 m back by default.
    return behind > static_cast<float>(objectDistanceForRemoving);
}

void DurvantSpawnManager::HandBack(engine::GameObject& object) {
    // A police car leaving the road leaves the director's count, whoever clears it.
    if (object.getComponent<PoliceBehaviour>()) engine::send(object, "DectivatePolice");
    DurvantObjectsPool* pool = DurvantObjectsPool::Instance();
    if (!pool) {
        object.setActive(false);
        return;
    }
    pool->NotifyDestroyingExplosion(&object);
    // The type is the one marked at placing, so a coin that was made big goes back as the big kind
    // and not as the kind first asked for.
    pool->NotifyDestroyingParent(object, object.getComponent<SpawnableObjectType>()->type);
}

void DurvantSpawnManager::ReturnListed(bool keepRoadside) {
    // Walking from the end means an erase shifts only entries already visited, so none is missed.
    for (std::size_t i = opponents_.size(); i-- > 0;) {
        const Placed entry = opponents_[i];
        if (!IsPlacedNow(entry)) {
            opponents_.erase(opponents_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (keepRoadside && StaysOnResurrection(entry.object->getComponent<SpawnableObjectType>()->type)) continue;
        opponents_.erase(opponents_.begin() + static_cast<std::ptrdiff_t>(i));
        HandBack(*entry.object);
    }
    // The next removal pass must start from the front, as the old position may lie past the
    // shortened list.
    carCounter_ = 0;
}

void DurvantSpawnManager::DestroyAllObjects() {
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) pool->NotifyDestroyingExplosion(nullptr);
    ReturnListed(false);
    // The helicopter is not in the list, so ReturnListed can't reach it and it has to be cleared
    // separately.
    ClearHelicopter();
}
