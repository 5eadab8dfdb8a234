#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CarWorld.h"
#include "core/LayerNames.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/EffectBehaviour.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/SpawnableObjectClass.h"
#include "platform/physics/BoxCollider.h"

namespace special_testing {

using ObjectType = DurvantObjectsPool::ObjectType;

// An effect requested from the pool: its kind and offset from the object it was placed at.
struct Effect {
    ObjectType type;
    engine::Vec3 offset;
};

// On the pooled effects: notes each placement in the log shared by all copies.
class EffectLog : public engine::Component {
public:
    static void describe(auto& c) { c.message("Spawn", &EffectLog::Spawn); }
    ObjectType type = ObjectType::None;
    std::shared_ptr<std::vector<Effect>> log;

private:
    void Spawn(EffectBehaviour::EffectSpawnParameters parameters) { log->push_back({type, parameters.SpawnOffset()}); }
};

// Counts the power messages that reach a traffic car's object.
class PowerLog : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnOpponentDestroyed", &PowerLog::OnOpponentDestroyed);
        c.message("OnFiretruckHit", &PowerLog::OnFiretruckHit);
        c.message("OnTrappedByUfo", &PowerLog::OnTrappedByUfo);
        c.message("OnTankShotAreaEnter", &PowerLog::OnTankShotAreaEnter);
        c.message("OnTankShotAreaExit", &PowerLog::OnTankShotAreaExit);
    }
    int destroyed = 0, hosed = 0, trapped = 0, areaEnters = 0, areaExits = 0;

private:
    void OnOpponentDestroyed() { ++destroyed; }
    void OnFiretruckHit() { ++hosed; }
    void OnTrappedByUfo() { ++trapped; }
    void OnTankShotAreaEnter() { ++areaEnters; }
    void OnTankShotAreaExit() { ++areaExits; }
};

// The run's world with the real car and a pool of traffic cars and of the powers' effects; the
// special vehicles' templates are the run world's plain ones, dressed by each test with the
// parts and components of the power it tries.
class SpecialVehicleTest : public car_testing::CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        for (engine::GameObject* vehicle : specialCars) vehicle->setLayer(LayerNames::NameToLayer("Player"));
        StartRacing();
        // The pool comes after the race start, so that the road holds only the tests' own cars.
        pool = &gameplay->gameObject().addComponent<DurvantObjectsPool>();
        pool->poolList.push_back(Kind(ObjectType::TrafficVehicle, TrafficTemplate("Traffic")));
        pool->poolList.push_back(Kind(ObjectType::Police, TrafficTemplate("Police")));
        for (ObjectType type : {ObjectType::TankExplosion, ObjectType::AsphaltCrack, ObjectType::SparksPlane})
            pool->poolList.push_back(Kind(type, EffectTemplate(type)));
        pool->AddNewItems({});
    }

    engine::GameObject& Template(CarId id) const {
        for (engine::GameObject* vehicle : specialCars)
            if (vehicle->getComponent<PlayerKinematics>()->carId == id) return *vehicle;
        return *specialCars.front();
    }

    // The car drives into a transform truck carrying `type`.
    void TakeVehicle(TrasformType type) {
        Car().SetTransformInto(type);
        engine::send(gameplay->gameObject(), "OnChangeCarEvent", Car().transform().position());
        frames(1);
    }

    // A traffic car placed by the spawn manager in `lane`, `ahead` metres in front of the car.
    OpponentKinematics& PlaceCar(int lane, float ahead, ObjectType type = ObjectType::TrafficVehicle) {
        const SpawnableObjectClass entry(type, 0, 0, 0, 0, 0);
        OpponentKinematics* car =
            spawner->SpawnObject(entry, 1, 0, lane, {LaneX(lane), 0, ahead - DurvantSpawnManager::kSpawnAhead});
        EXPECT_NE(car, nullptr);
        return *car;
    }
    static PowerLog& Heard(OpponentKinematics& car) { return *car.getComponent<PowerLog>(); }

    // The effects of a kind requested so far.
    std::vector<Effect> Effects(ObjectType type) const {
        std::vector<Effect> found;
        for (const Effect& effect : *effects)
            if (effect.type == type) found.push_back(effect);
        return found;
    }

    float CarZ() const { return Body().position().z; }

    std::shared_ptr<std::vector<Effect>> effects = std::make_shared<std::vector<Effect>>();
    DurvantObjectsPool* pool = nullptr;

private:
    engine::GameObject& TrafficTemplate(const char* tag) {
        auto& car = engine.createObject(tag);
        car.setTag(tag);
        car.setLayer(kTrafficLayer);
        car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1.5f, 4}).setCenter({0, 0.75f, 0});
        car.addComponent<engine::Rigidbody>().setUseGravity(false);
        car.addComponent<OpponentKinematics>();
        car.addComponent<PowerLog>();
        return car;
    }
    engine::GameObject& EffectTemplate(ObjectType type) {
        auto& effect = engine.createObject("effect");
        auto& log = effect.addComponent<EffectLog>();
        log.type = type;
        log.log = effects;
        return effect;
    }
    static DurvantObjectsPool::PoolData Kind(ObjectType type, engine::GameObject& original) {
        original.setActive(false);
        DurvantObjectsPool::PoolData data;
        data.objType = type;
        data.obj_Prefab.emplace_back(original);
        data.quantity = 6;
        return data;
    }
};

}  // namespace special_testing
