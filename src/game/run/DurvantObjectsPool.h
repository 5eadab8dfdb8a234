#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "game/run/Pool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
namespace QRT::Core {
class RandomGenerator;
}

// The pools of every object that shows up on the road during a run and of every short-lived
// effect, one pool per kind. Filled when an environment has loaded, from the main scene's list
// and the environment's own extra list, and emptied before the environment goes. During a run
// objects are only taken, handed back, activated, deactivated and re-parented; a pool that runs
// dry grows by one object and says so.
class DurvantObjectsPool : public engine::Component {
public:
    enum class ObjectType : int {
        None = -1,
        BonusTurbo = 0, BonusTime = 1, BonusMoney = 2, BonusMagnet = 3, BonusShield = 4,
        TrafficVehicle = 5, Explosion = 6, Smoke = 7, Sparks = 8, Checkpoint = 9, RoadWork = 10,
        TruckNormal = 11, TruckTurbo = 12, TruckTransform = 13, BonusMoneyBig = 14,
        BlackCar = 15, BlackVan = 16, BlackPickup = 17, Helicopter = 18, HelicopterExplosion = 19,
        ElectricBomb = 20, FrozenBlast = 21, HellBurst = 22, NoGravBeam = 23, Mine = 24,
        FrontCollision = 25, SideCollision = 26, PickupCoins = 27, PickupMagnet = 28, PickupShield = 29,
        PickupBolt = 30, AsphaltCrack = 31, TankExplosion = 32, Police = 33, SparksPlane = 34,
        RoadBlock = 35, StartGuardRail = 36, CentralGuardRail = 37, EndGuardRail = 38, WoodHitFx = 39,
        CarExplosion = 40,
        Count = 41,
    };
    static constexpr std::size_t kKinds = static_cast<std::size_t>(ObjectType::Count);
    static std::string_view ObjectTypeName(ObjectType type);
    static bool IsEffect(ObjectType type);
    static bool IsATruck(ObjectType checkType);
    static bool IsABonus(ObjectType checkType);

    // One kind of the pool list: its templates, each copied `quantity` times.
    struct PoolData {
        ObjectType objType = ObjectType::None;
        std::vector<engine::Ref<engine::GameObject>> obj_Prefab;
        int quantity = 0;
    };

    DurvantObjectsPool();
    DurvantObjectsPool(const DurvantObjectsPool& other);
    ~DurvantObjectsPool() override;

    // Scene data: the kinds every environment needs. Each kind is listed at most once, here and in
    // the environment's extra list together.
    std::vector<PoolData> poolList;

    static DurvantObjectsPool* Instance() { return instance_; }

    // A free object of the kind, activated; none for a kind without a pool.
    engine::GameObject* RequestObject(ObjectType type);
    // Sends a free effect "Spawn" with the transform, the offset raised for some kinds and the parent flag.
    void RequestEffect(engine::GameObject& spawnTransform, engine::Vec3 offset, ObjectType type, bool parent);
    // Sends a free effect "SpawnInPoint" with the point.
    void RequestEffectInPoint(engine::Vec3 point, engine::Vec3 offset, ObjectType type);
    void EffectFinshed(engine::GameObject& effectGO);
    // Hands an object back to its kind's pool.
    void NotifyDestroyingParent(engine::GameObject& currObject, ObjectType type);
    // Hands back the explosion and smoke effects attached to parent; with no parent, every taken
    // Explosion, Smoke and Sparks effect.
    void NotifyDestroyingExplosion(engine::GameObject* parent);

    // Rebuilds every pool for a newly loaded environment with its extra kinds.
    void AddNewItems(const std::vector<PoolData>& additionalPoolList);
    // Destroys every pooled object, before the environment goes.
    void DestroyPoolElements();

    int ObjectTypePrefabNumber(ObjectType type) const;
    engine::GameObject* ObjectTypeToPrefab(ObjectType type, int index) const;
    bool IsObjectPrefabAvailable(ObjectType type) const { return ObjectTypePrefabNumber(type) > 0; }
    const Pool* PoolOf(ObjectType type) const;
    int InstancesCounter(ObjectType type) const;
    const std::vector<ObjectType>& AdditionalObjectsType() const { return additionalObjectsType_; }

    // The generator behind the pools' random starts; tests install a seeded one.
    void SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> random);

    void awake() override;

private:
    void ResetPool();
    void FillPools();
    void InitializePool(int poolDim, ObjectType type);
    void InstantiateObjects(ObjectType type, Pool& pool, int poolDim);
    engine::GameObject* CreatePooledObject(ObjectType type, int templateIndex);
    engine::GameObject* TakeObject(ObjectType type);
    Pool* GetPool(ObjectType type) const;
    void FreeTaken(Pool& pool, engine::GameObject& object);
    const PoolData* FirstEntry(ObjectType type) const;

    static inline DurvantObjectsPool* instance_ = nullptr;

    std::array<std::unique_ptr<Pool>, kKinds> poolsByType_;
    std::array<int, kKinds> instancesCountersByType_{};
    bool additionalListed_ = false;  // an environment has been loaded
    std::vector<engine::Ref<engine::GameObject>> additionalObjects_;
    std::vector<ObjectType> additionalObjectsType_;
    std::vector<engine::Ref<engine::GameObject>> handedBack_;  // kept, so that a hand-back allocates nothing
    std::unique_ptr<QRT::Core::RandomGenerator> random_;
};
