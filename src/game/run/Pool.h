#pragma once

#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
namespace QRT::Core {
class RandomGenerator;
}

// The objects of one pool kind, each free (deactivated, no parent) or taken.
class Pool {
public:
    class PoolObject {
    public:
        PoolObject(engine::GameObject& object, bool free);
        engine::GameObject* Object() const { return gameObject.get(); }

        engine::Ref<engine::GameObject> gameObject;
        bool isFree = true;
    };

    explicit Pool(int poolDim);

    void AddObject(engine::GameObject& object);
    // Adds an object that is taken from the start.
    void AddUsedObject(engine::GameObject& object);
    // Scans every entry once, from a random one on, and takes the first free object; none when all are taken.
    engine::GameObject* GetFreeObject(QRT::Core::RandomGenerator& random);
    // Detaches the object from its parent and marks it free. False, with a logged line, for an object
    // that is not in this pool or is free already: one object never serves two placements.
    bool SetFreeObject(engine::GameObject& freedObject);
    // Detaches the object from its parent and marks it taken; false for an object not in this pool.
    bool SetUsedObject(engine::GameObject& usedObject);
    // The entry of an object, or none.
    const PoolObject* Find(const engine::GameObject& object) const;

    int Count() const { return static_cast<int>(pool.size()); }
    int FreeCount() const;
    void Clear() { pool.clear(); }

    std::vector<PoolObject> pool;

private:
    PoolObject* FindEntry(const engine::GameObject& object);
    void LogNotFound(const char* operation, const engine::GameObject& object) const;
};
