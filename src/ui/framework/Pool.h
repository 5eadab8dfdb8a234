#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/IntrusiveList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace QRT::Pool {

template <class T>
class Pool;
template <class T>
class PoolCollection;

// What a pooled component answers: the pool it belongs to, whether it is handed out, its number
// within the pool, and the three moments of its pooled life.
template <class T>
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual const Pool<T>& GetPool() const = 0;
    virtual void SetPool(const Pool<T>& pool) = 0;
    virtual bool IsUsed() const = 0;
    virtual void SetIsUsed(bool used) = 0;
    virtual std::uint32_t InstanceID() const = 0;
    virtual void SetInstanceID(std::uint32_t id) = 0;
    virtual void OnInstantiation() = 0;  // a new copy was made
    virtual void OnRequested() = 0;      // handed out
    virtual void OnFreed() = 0;          // given back
};

// What an element handed out by a collection answers: the collection and its template's id.
template <class T>
class IPoolCollectionObject {
public:
    virtual ~IPoolCollectionObject() = default;
    virtual const PoolCollection<T>* GetPoolCollection() const = 0;
    virtual void SetPoolCollection(const PoolCollection<T>* collection) = 0;
    virtual std::uint32_t OriginalID() const = 0;
    virtual void SetOriginalID(std::uint32_t id) = 0;
};

// The copies of one template component: free ones (inactive) and used ones (active). Copies of a
// Pool value share its lists. When no copy is free it grows by minimumGrowth + growFactor x its
// capacity, so an element is never handed out twice.
template <class T>
class Pool {
public:
    static constexpr int minimumGrowth = 8;
    static constexpr float growFactor = 2.0f;

    Pool() = default;
    // Without isAPrefab the source itself becomes the first free element.
    Pool(T& source, bool isAPrefab, int startCapacity = 0) : state_(std::make_shared<State>()) {
        state_->original = &source;
        if (!isAPrefab) prepare(source);
        while (Capacity() < startCapacity && makeCopy()) {
        }
    }

    // The most recently freed or made copy; none (logged) when none is free and no copy can be made.
    T* Get() {
        if (!state_) return nullptr;
        if (!state_->freeList.Head() && !grow()) return nullptr;
        T& element = *state_->freeList.Tail();
        state_->freeList.Remove(element);
        state_->usedList.Add(element);
        element.gameObject().setActive(true);
        element.OnRequested();
        element.SetIsUsed(true);
        return &element;
    }

    // Gives back an element in use; one that is not in use is left alone.
    void Free(T& element) {
        if (!state_ || !element.IsUsed()) return;
        element.SetIsUsed(false);
        element.OnFreed();
        element.gameObject().setActive(false);
        state_->usedList.Remove(element);
        state_->freeList.Add(element);
    }

    // A destroyed element leaves its list.
    void OnDestroyed(T& element) {
        if (!state_) return;
        if (element.IsUsed()) state_->usedList.Remove(element);
        else state_->freeList.Remove(element);
    }

    int Capacity() const { return state_ ? state_->freeList.Count() + state_->usedList.Count() : 0; }
    bool IsNull() const { return !state_ || !state_->original; }
    const QRT::Core::IntrusiveList<T>* FreeList() const { return state_ ? &state_->freeList : nullptr; }
    const QRT::Core::IntrusiveList<T>* UsedList() const { return state_ ? &state_->usedList : nullptr; }
    T* Original() const { return state_ ? state_->original.get() : nullptr; }
    bool operator==(const Pool& other) const { return state_ == other.state_; }

private:
    struct State {
        engine::Ref<T> original;
        std::uint32_t nextInstanceID = 0;
        QRT::Core::IntrusiveList<T> freeList;
        QRT::Core::IntrusiveList<T> usedList;
    };

    bool grow() {
        const int capacity = Capacity();
        const int target = minimumGrowth + static_cast<int>(std::lround(growFactor * static_cast<float>(capacity)));
        while (Capacity() < target)
            if (!makeCopy()) return state_->freeList.Head() != nullptr;
        return true;
    }

    bool makeCopy() {
        T* original = state_->original.get();
        if (!original) {
            engine::logWarning("pool: the template is gone, no copy can be made");
            return false;
        }
        engine::GameObject& object = engine::instantiate(original->gameObject(), original->transform().parent());
        T* copy = object.getComponent<T>();
        if (!copy) {
            engine::logError("pool: the copy of ", original->gameObject().name(), " lost its pooled component");
            engine::Engine::current().destroyImmediate(object);
            return false;
        }
        prepare(*copy);
        return true;
    }

    void prepare(T& element) {
        state_->freeList.Add(element);
        element.SetPool(*this);
        element.SetInstanceID(state_->nextInstanceID++);
        element.SetIsUsed(false);
        element.OnInstantiation();
        element.gameObject().setActive(false);
    }

    std::shared_ptr<State> state_;
};

}  // namespace QRT::Pool
