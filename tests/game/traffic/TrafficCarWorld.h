#pragma once

#include <span>
#include <string>

#include "../run/RunWorld.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/OpponentKinematics.h"
#include "platform/physics/Collision.h"

namespace traffic_testing {

// A run on the straight road with traffic cars placed by hand.
class TrafficCarTest : public run_testing::RunTest {
protected:
    using ObjectType = DurvantObjectsPool::ObjectType;

    void SetUp() override {
        RunTest::SetUp();
        StartRace();
    }

    // A traffic car `ahead` metres in front of the player's car, in the lane.
    OpponentKinematics& TrafficCar(int lane, float ahead) {
        auto& object = engine.createObject("traffic", &level->gameObject().transform());
        object.setActive(false);
        object.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        auto& body = object.addComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        body.setPosition({0, 0, CarZ() + ahead});
        auto& car = object.addComponent<OpponentKinematics>();
        car.SetCurrentLane(lane);
        object.setActive(true);
        return car;
    }
    float CarZ() const { return Car().PlayerRigidbody()->position().z; }
    int Coins() const { return gameplay->CoinsCollected(); }

    // Hands the car a first contact with the player's car whose normal is the given one, at a
    // point `along` metres ahead of the car's centre (behind it when negative).
    void Contact(OpponentKinematics& car, engine::Vec3 normal, float along = -2) {
        engine::ContactPoint point;
        point.point = car.transform().position() + engine::Vec3{0, 0, along};
        point.normal = normal;
        engine::Collision collision;
        collision.collider = Car().getComponent<engine::Collider>();
        collision.rigidbody = Car().PlayerRigidbody();
        collision.contacts = std::span<const engine::ContactPoint>(&point, 1);
        car.onCollisionEnter(collision);
    }

    // The pools of the effects a crash asks for, two of each kind, without particles.
    DurvantObjectsPool& EffectPools() {
        auto& object = engine.createObject("Pools");
        object.setActive(false);
        auto& pools = object.addComponent<DurvantObjectsPool>();
        for (ObjectType type : kCrashEffects) {
            auto& effect = engine.createObject(std::string(DurvantObjectsPool::ObjectTypeName(type)));
            effect.setActive(false);
            DurvantObjectsPool::PoolData data;
            data.objType = type;
            data.obj_Prefab.emplace_back(effect);
            data.quantity = 2;
            pools.poolList.push_back(data);
        }
        object.setActive(true);
        pools.AddNewItems({});
        return pools;
    }
    static int Taken(const DurvantObjectsPool& pools, ObjectType type) {
        int taken = 0;
        for (const auto& entry : pools.PoolOf(type)->pool) taken += entry.isFree ? 0 : 1;
        return taken;
    }

    static constexpr ObjectType kCrashEffects[] = {ObjectType::Sparks, ObjectType::Explosion, ObjectType::Smoke,
                                                    ObjectType::CarExplosion, ObjectType::AsphaltCrack};
};

}  // namespace traffic_testing
