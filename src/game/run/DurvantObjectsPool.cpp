/*
 * Keeps one pool of ready-made copies per object kind and lends them out during a run. AddNewItems
 * joins the environment's extra kinds to poolList and rebuilds the pools through FillPools,
 * InitializePool, InstantiateObjects and CreatePooledObject. The request methods all go through
 * TakeObject, which prefers a free copy and otherwise builds another. Objects come back through
 * NotifyDestroyingParent, or through FreeTaken for bulk returns of effects. The pools, name
 * counters and templates are all looked up by kind, so an object must be handed back under the
 * kind it was taken as.
 */
#include "game/run/DurvantObjectsPool.h"

#include <algorithm>
#include <string>

#include "core/Asserts.h"
#include "core/MersenneRandomGenerator.h"
#include "game/traffic/EffectBehaviour.h"
#include "game/traffic/SpawnableObjectType.h"
#include "platform/engine/Engine.h"

using ObjectType = DurvantObjectsPool::ObjectType;

namespace {

// Effects riding at once on a pooled object: a car in a pile-up gets a smoke and a flash for each
// hit, half a second apart, each of them lasting a few seconds.
constexpr std::size_t kRidersAtOnce = 8;

// Indexed by the enum's number, so the order must follow ObjectType: entry 7 is "Smoke" because
// Smoke = 7. The texts also become the names of pooled objects, which ExplosionKindOf searches, so
// renaming an effect here can stop it from being handed back.
constexpr std::array<std::string_view, DurvantObjectsPool::kKinds> kNames = {
    "BonusTurbo",      "BonusTime",      "BonusMoney",   "BonusMagnet",  "BonusShield",
    "TrafficVehicle",  "Explosion",      "Smoke",        "Sparks",       "Checkpoint",
    "RoadWork",        "TruckNormal",    "TruckTurbo",   "TruckTransform", "BonusMoneyBig",
    "BlackCar",        "BlackVan",       "BlackPickup",  "Helicopter",   "HelicopterExplosion",
    "ElectricBomb",    "FrozenBlast",    "HellBurst",    "NoGravBeam",   "Mine",
    "FrontCollision",  "SideCollision",  "PickupCoins",  "PickupMagnet", "PickupShield",
    "PickupBolt",      "AsphaltCrack",   "TankExplosion", "Police",      "SparksPlane",
    "RoadBlock",       "StartGuardRail", "CentralGuardRail", "EndGuardRail", "WoodHitFx",
    "CarExplosion",
};

// Guards every array lookup by kind. None (-1) and Count (41) both fail; without this test Index
// would turn -1 into a huge unsigned number.
bool IsKind(ObjectType type) { return type >= ObjectType::BonusTurbo && type < ObjectType::Count; }

std::size_t Index(ObjectType type) { return static_cast<std::size_t>(type); }

bool IsVehicle(ObjectType type) {
    return type == ObjectType::TrafficVehicle || DurvantObjectsPool::IsATruck(type) || type == ObjectType::Helicopter ||
           type == ObjectType::Police;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The effect kind a child of a destroyed car is, by its name; None for any other child.
ObjectType ExplosionKindOf(std::string_view name) {
    // Pooled names start with their kind, such as "CarExplosion_3_0". That name also contains
    // "Explosion", so the longer word has to be tested first or the object would be looked for in
    // the wrong pool.
    if (Contains(name, "CarExplosion")) return ObjectType::CarExplosion;
    if (Contains(name, "Explosion")) return ObjectType::Explosion;
    if (Contains(name, "Smoke")) return ObjectType::Smoke;
    return ObjectType::None;
}

}  // namespace

std::string_view DurvantObjectsPool::ObjectTypeName(ObjectType type) {
    if (type == ObjectType::None) return "None";
    if (type == ObjectType::Count) return "Count";
    return IsKind(type) ? kNames[Index(type)] : std::string_view("?");
}

// Decides which component CreatePooledObject gives a copy. Kinds left out here, SparksPlane and
// WoodHitFx among them, are treated as spawnable objects and get no EffectBehaviour from the pool.
bool DurvantObjectsPool::IsEffect(ObjectType type) {
    return type == ObjectType::Explosion || type == ObjectType::Smoke || type == ObjectType::Sparks ||
           type == ObjectType::HelicopterExplosion || type == ObjectType::TankExplosion ||
           type == ObjectType::CarExplosion;
}

bool DurvantObjectsPool::IsATruck(ObjectType checkType) {
    return checkType == ObjectType::TruckNormal || checkType == ObjectType::TruckTurbo ||
           checkType == ObjectType::TruckTransform;
}

// BonusMoneyBig is number 14, apart from the other bonuses at 0 to 4, so a plain range test would
// miss it.
bool DurvantObjectsPool::IsABonus(ObjectType checkType) {
    return checkType == ObjectType::BonusTurbo || checkType == ObjectType::BonusTime ||
           checkType == ObjectType::BonusMoney || checkType == ObjectType::BonusMagnet ||
           checkType == ObjectType::BonusShield || checkType == ObjectType::BonusMoneyBig;
}

DurvantObjectsPool::DurvantObjectsPool() : random_(std::make_unique<QRT::Core::MersenneRandomGenerator>()) {}

// A copy takes the pool list; its pools are built by its own AddNewItems.
DurvantObjectsPool::DurvantObjectsPool(const DurvantObjectsPool& other)
    : engine::Component(other), poolList(other.poolList), random_(std::make_unique<QRT::Core::MersenneRandomGenerator>()) {}

DurvantObjectsPool::~DurvantObjectsPool() {
    // Another instance may have become the current one since this one woke, and its registration
    // must survive this destructor.
    if (instance_ == this) instance_ = nullptr;
}

// Passing null brings back the default generator. Together with the constructors this keeps
// random_ non-null, which TakeObject relies on when it dereferences it.
void DurvantObjectsPool::SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> random) {
    random_ = random ? std::move(random) : std::make_unique<QRT::Core::MersenneRandomGenerator>();
}

void DurvantObjectsPool::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "DurvantObjectsPool: a second instance woke");
    instance_ = this;
}

// ---------------------------------------------------------------- building

const DurvantObjectsPool::PoolData* DurvantObjectsPool::FirstEntry(ObjectType type) const {
    // The result points into poolList and is valid only until the list changes. If a kind were
    // listed twice, only the first entry's templates would be used.
    auto it = std::find_if(poolList.begin(), poolList.end(), [type](const PoolData& data) { return data.objType == type; });
    return it == poolList.end() ? nullptr : &*it;
}

int DurvantObjectsPool::ObjectTypePrefabNumber(ObjectType type) const {
    const PoolData* entry = FirstEntry(type);
    return entry ? static_cast<int>(entry->obj_Prefab.size()) : 0;
}

engine::GameObject* DurvantObjectsPool::ObjectTypeToPrefab(ObjectType type, int index) const {
    const PoolData* entry = FirstEntry(type);
    if (!entry || index < 0 || index >= static_cast<int>(entry->obj_Prefab.size())) return nullptr;
    return entry->obj_Prefab[static_cast<std::size_t>(index)].get();
}

// Gives null both for a value that is no kind and for a kind whose pool was never built, so
// callers need just one test.
Pool* DurvantObjectsPool::GetPool(ObjectType type) const { return IsKind(type) ? poolsByType_[Index(type)].get() : nullptr; }

const Pool* DurvantObjectsPool::PoolOf(ObjectType type) const { return GetPool(type); }

// Counts the copies made since the pools were last built, including those added by growth.
// Destroying the pooled objects does not lower it; FillPools sets it back to zero.
int DurvantObjectsPool::InstancesCounter(ObjectType type) const {
    return IsKind(type) ? instancesCountersByType_[Index(type)] : 0;
}

void DurvantObjectsPool::AddNewItems(const std::vector<PoolData>& additionalPoolList) {
    // The previous environment's kinds must be removed while additionalObjectsType_ still lists
    // them, so this comes before the clearing below.
    if (additionalListed_) ResetPool();
    additionalListed_ = true;
    additionalObjects_.clear();
    additionalObjectsType_.clear();
    for (const PoolData& entry : additionalPoolList) {
        if (std::find(additionalObjectsType_.begin(), additionalObjectsType_.end(), entry.objType) ==
            additionalObjectsType_.end())
            additionalObjectsType_.push_back(entry.objType);
        poolList.push_back(entry);
    }
    FillPools();
}

// Takes the last environment's extra objects and list entries out again. Entries are matched by
// kind alone, which is why a kind must not appear in both the base list and an extra list.
void DurvantObjectsPool::ResetPool() {
    for (const auto& object : additionalObjects_)
        if (object) engine::destroy(*object);
    additionalObjects_.clear();
    // Walks backwards so that erasing an entry shifts only those already examined.
    for (auto i = poolList.size(); i-- > 0;)
        if (std::find(additionalObjectsType_.begin(), additionalObjectsType_.end(), poolList[i].objType) !=
            additionalObjectsType_.end())
            poolList.erase(poolList.begin() + static_cast<std::ptrdiff_t>(i));
}

void DurvantObjectsPool::FillPools() {
    // Objects still pooled (no DestroyPoolElements since the last build) would be orphaned.
    DestroyPoolElements();
    // The old pools are needed to find their objects, so they are dropped only after
    // DestroyPoolElements has run.
    for (auto& pool : poolsByType_) pool.reset();
    instancesCountersByType_.fill(0);
    for (const PoolData& entry : poolList) {
        if (!IsKind(entry.objType)) {
            engine::logError("DurvantObjectsPool: the pool list names no kind (", static_cast<int>(entry.objType), ")");
            continue;
        }
        InitializePool(entry.quantity, entry.objType);
    }
}

void DurvantObjectsPool::InitializePool(int poolDim, ObjectType type) {
    std::unique_ptr<Pool> pool;
    // The quantity applies per template: 3 copies of 4 templates give a pool for 12 objects. With
    // no quantity or no template the kind gets no pool, and requests for it return null.
    if (poolDim > 0 && IsObjectPrefabAvailable(type)) pool = std::make_unique<Pool>(poolDim * ObjectTypePrefabNumber(type));
    instancesCountersByType_[Index(type)] = 0;
    if (pool) InstantiateObjects(type, *pool, poolDim);
    poolsByType_[Index(type)] = std::move(pool);
}

void DurvantObjectsPool::InstantiateObjects(ObjectType type, Pool& pool, int poolDim) {
    const bool additional =
        std::find(additionalObjectsType_.begin(), additionalObjectsType_.end(), type) != additionalObjectsType_.end();
    const int templates = ObjectTypePrefabNumber(type);
    for (int i = 0; i < templates; ++i)
        for (int n = 0; n < poolDim; ++n) {
            engine::GameObject* object = CreatePooledObject(type, i);
            // Leaves only the inner loop. A missing template is therefore logged once rather than
            // once per copy, and the next template is still tried.
            if (!object) break;
            pool.AddObject(*object);
            // Remembered separately so that ResetPool can destroy the extra kinds' objects. Copies
            // added later by growth are not in this list; they are reached through their pool.
            if (additional) additionalObjects_.emplace_back(object);
        }
}

engine::GameObject* DurvantObjectsPool::CreatePooledObject(ObjectType type, int templateIndex) {
    engine::GameObject* original = ObjectTypeToPrefab(type, templateIndex);
    if (!original) {
        engine::logError("DurvantObjectsPool: template ", templateIndex, " of ", ObjectTypeName(type), " is missing");
        return nullptr;
    }
    engine::GameObject& object = engine::instantiate(*original);
    object.transform().setPosition({0, 0, 0});
    object.transform().setRotation(engine::Quat::identity());
    // The number runs on across templates. With 2 templates and quantity 3, Mine gives Mine_0_0,
    // Mine_1_0, Mine_2_0, Mine_3_1, Mine_4_1 and Mine_5_1.
    int& counter = instancesCountersByType_[Index(type)];
    object.setName(std::string(ObjectTypeName(type)) + "_" + std::to_string(counter) + "_" + std::to_string(templateIndex));
    ++counter;
    if (IsEffect(type)) {
        auto* effect = object.getComponent<EffectBehaviour>();
        if (!effect) effect = &object.addComponent<EffectBehaviour>();
        // EffectFinshed reads this to find the pool the effect goes back to, so it is set even
        // when the template already carries the component.
        effect->effectType = type;
    } else {
        if (!object.getComponent<SpawnableObjectType>())
            object.addComponent<SpawnableObjectType>().type = type;  // the spawn manager's mark, made once
        // Room for the effects that will be attached later, so that parenting them during a run
        // need not enlarge the child list.
        object.transform().reserveChildren(object.transform().children().size() + kRidersAtOnce);
    }
    engine::keepAcrossLoads(object);
    object.setActive(false);
    return &object;
}

void DurvantObjectsPool::DestroyPoolElements() {
    for (const auto& object : additionalObjects_)
        if (object) engine::destroy(*object);
    additionalObjects_.clear();
    // Covers the base kinds and any grown copies too. The emptied Pool objects stay in place until
    // FillPools replaces them.
    for (auto& pool : poolsByType_) {
        if (!pool) continue;
        for (const auto& entry : pool->pool)
            if (entry.gameObject) engine::destroy(*entry.gameObject);
        pool->Clear();
    }
}

// ---------------------------------------------------------------- taking and handing back

engine::GameObject* DurvantObjectsPool::TakeObject(ObjectType type) {
    // Returns the object still inactive; the request methods activate it. Null means that the kind
    // has no pool or that its template is missing.
    Pool* pool = GetPool(type);
    if (!pool) return nullptr;
    if (engine::GameObject* free = pool->GetFreeObject(*random_)) return free;

    engine::logWarning("********************** POOL LIMIT REACHED FOR: ", ObjectTypeName(type), ". INCREASING POOL SIZE...");
    // A grown vehicle comes from a randomly picked template to keep the traffic varied; every
    // other kind grows from its first template.
    const int templateIndex =
        type == ObjectType::TrafficVehicle ? random_->Range(0, ObjectTypePrefabNumber(type)) : 0;
    engine::GameObject* grown = CreatePooledObject(type, templateIndex);
    // Registered as used because the caller receives it at once; being in the pool lets it be
    // handed back like the others.
    if (grown) pool->AddUsedObject(*grown);
    return grown;
}

engine::GameObject* DurvantObjectsPool::RequestObject(ObjectType type) {
    engine::GameObject* object = TakeObject(type);
    if (object) object->setActive(true);
    return object;
}

void DurvantObjectsPool::RequestEffect(engine::GameObject& spawnTransform, engine::Vec3 offset, ObjectType type,
                                       bool parent) {
    engine::GameObject* effect = TakeObject(type);
    if (!effect) return;
    // The offset is a copy, so the caller's vector is unchanged. A Smoke request with y = 0.2 is
    // sent with y = 1.2; kinds not named here keep their offset.
    if (type == ObjectType::TankExplosion) offset.y += 0.1f;
    else if (type == ObjectType::Smoke) offset.y += 1.0f;
    else if (type == ObjectType::Explosion) offset.y += 0.5f;
    effect->setActive(true);
    engine::send(*effect, "Spawn", EffectBehaviour::EffectSpawnParameters(spawnTransform, offset, parent));
}

// The second vector is ignored: the effect is sent the point exactly as given.
void DurvantObjectsPool::RequestEffectInPoint(engine::Vec3 point, engine::Vec3, ObjectType type) {
    engine::GameObject* effect = TakeObject(type);
    if (!effect) return;
    effect->setActive(true);
    engine::send(*effect, "SpawnInPoint", point);
}

void DurvantObjectsPool::EffectFinshed(engine::GameObject& effectGO) {
    const auto* effect = effectGO.getComponent<EffectBehaviour>();
    // Without an EffectBehaviour the kind is None, which has no pool, so the call ends in the
    // logged error and the object stays active.
    NotifyDestroyingParent(effectGO, effect ? effect->effectType : ObjectType::None);
}

void DurvantObjectsPool::FreeTaken(Pool& pool, engine::GameObject& object) {
    // Does nothing more when the pool does not accept the object, unlike NotifyDestroyingParent,
    // which deactivates it either way.
    if (!pool.SetFreeObject(object)) return;
    object.setActive(false);
    engine::keepAcrossLoads(object);  // a parent in a scene had made it part of that scene
}

void DurvantObjectsPool::NotifyDestroyingParent(engine::GameObject& currObject, ObjectType type) {
    Pool* pool = GetPool(type);
    // Checked before any message goes out, so a second hand-back neither resets the vehicle again
    // nor reports the same truck as removed twice.
    if (const Pool::PoolObject* entry = pool ? pool->Find(currObject) : nullptr; entry && entry->isFree) {
        engine::logWarning("DurvantObjectsPool: ", currObject.name(), " is free already; handing it back again does nothing");
        return;
    }
    // A truck counts as a vehicle too, so it gets the reset here and is then also reported to this
    // component's own object. Both happen before the object is freed and deactivated.
    if (IsVehicle(type)) engine::send(currObject, "OnResetVehicle");
    if (IsATruck(type)) engine::send(gameObject(), "TruckRemoved", {}, engine::Delivery::Required);
    if (!pool) {
        engine::logError("ERROR - NO OBJECTS FOUND IN POOL");
        return;
    }
    if (pool->SetFreeObject(currObject)) engine::keepAcrossLoads(currObject);
    currObject.setActive(false);
}

void DurvantObjectsPool::NotifyDestroyingExplosion(engine::GameObject* parent) {
    if (!parent) {
        for (ObjectType type : {ObjectType::Explosion, ObjectType::Smoke, ObjectType::Sparks}) {
            Pool* pool = GetPool(type);
            if (!pool) continue;
            for (auto& entry : pool->pool)
                if (!entry.isFree && entry.gameObject) FreeTaken(*pool, *entry.gameObject);
        }
        return;
    }
    // Freeing detaches the children, so walk a copy of the list (taken out of the member, which
    // keeps its capacity, in case a hand-back comes back here).
    std::vector<engine::Ref<engine::GameObject>> children = std::move(handedBack_);
    children.clear();
    for (engine::Transform* child : parent->transform().children()) children.emplace_back(&child->gameObject());
    for (const auto& child : children) {
        // Handing back an earlier child may have destroyed this one. Children with other names
        // give None below, hence no pool, and stay attached.
        if (!child) continue;
        Pool* pool = GetPool(ExplosionKindOf(child->name()));
        if (pool) FreeTaken(*pool, *child);
    }
    children.clear();
    // Returns the emptied vector with its capacity. A nested call in the meantime found the member
    // empty and worked on a list of its own.
    handedBack_ = std::move(children);
}
