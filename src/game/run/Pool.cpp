/*
 * Lends out pooled objects by flipping a free flag on their entries; entries are added but not
 * removed singly, so the pool changes size only when objects are added or it is cleared.
 * GetFreeObject picks an entry itself, while SetFreeObject and SetUsedObject first look the given
 * object up through FindEntry and report a stranger through LogNotFound. Both setters detach the
 * object from its parent, but none of these calls activates or deactivates it.
 */
#include "game/run/Pool.h"

#include <algorithm>
#include <sstream>

#include "core/Asserts.h"
#include "core/RandomGenerator.h"
#include "platform/engine/Engine.h"

Pool::PoolObject::PoolObject(engine::GameObject& object, bool free) : gameObject(object), isFree(free) {}

Pool::Pool(int poolDim) { pool.reserve(static_cast<std::size_t>(std::max(0, poolDim))); }

void Pool::AddObject(engine::GameObject& object) { pool.emplace_back(object, true); }

void Pool::AddUsedObject(engine::GameObject& object) { pool.emplace_back(object, false); }

// The random start varies which copy is handed out, and the wrap-around still reaches every entry:
// with 4 entries and start 3 the order is 3, 0, 1, 2.
engine::GameObject* Pool::GetFreeObject(QRT::Core::RandomGenerator& random) {
    const int count = Count();
    if (count == 0) return nullptr;
    const int start = random.Range(0, count);
    for (int i = 0; i < count; ++i) {
        PoolObject& entry = pool[static_cast<std::size_t>((start + i) % count)];
        // An entry flagged free whose reference is empty is passed over here, though FreeCount
        // still counts it.
        if (entry.isFree && entry.gameObject) {
            entry.isFree = false;
            return entry.gameObject.get();
        }
    }
    return nullptr;
}

// Handles are compared, not resolved: a large pool is searched at every hand-back.
Pool::PoolObject* Pool::FindEntry(const engine::GameObject& object) {
    // The pointer returned below points into the vector, so it must not be kept across an add or
    // Clear.
    const engine::ObjectHandle wanted = object.handle();
    auto it = std::find_if(pool.begin(), pool.end(),
                           [&](const PoolObject& entry) { return entry.gameObject.handle() == wanted; });
    return it == pool.end() ? nullptr : &*it;
}

const Pool::PoolObject* Pool::Find(const engine::GameObject& object) const {
    return const_cast<Pool*>(this)->FindEntry(object);
}

int Pool::FreeCount() const {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const PoolObject& entry) { return entry.isFree; }));
}

void Pool::LogNotFound(const char* operation, const engine::GameObject& object) const {
    std::ostringstream status;
    status << "Pool." << operation << "() - object with name \"" << object.name()
           << "\" not found in this pool. POOL STATUS: ";
    QRT::Core::Asserts::Assert(false, status.str());
    engine::logError(status.str(), FreeCount(), " free of ", Count());
}

bool Pool::SetFreeObject(engine::GameObject& freedObject) {
    PoolObject* entry = FindEntry(freedObject);
    if (!entry) {
        LogNotFound("SetFreeObject", freedObject);
        return false;
    }
    // Returning before the detach leaves an object that is already free under whatever parent it
    // has now.
    if (entry->isFree) {
        engine::logWarning("Pool.SetFreeObject() - object with name \"", freedObject.name(),
                           "\" is free already; handing it back again does nothing");
        return false;
    }
    freedObject.transform().setParent(nullptr);
    entry->isFree = true;
    return true;
}

bool Pool::SetUsedObject(engine::GameObject& usedObject) {
    PoolObject* entry = FindEntry(usedObject);
    if (!entry) {
        LogNotFound("SetUsedObject", usedObject);
        return false;
    }
    // Unlike the hand-back there is no check of the old state, so marking a taken object again
    // succeeds and detaches it again.
    usedObject.transform().setParent(nullptr);
    entry->isFree = false;
    return true;
}
