#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/framework/Pool.h"

namespace QRT::Pool {

// Pools of several templates, by id and by the template's object name. Ids given back are
// reused last in, first out.
template <class T>
class PoolCollection {
public:
    static constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    static constexpr std::size_t kInitialPools = 16;

    void Initialize() {
        idsByName_.clear();
        poolsByID_.assign(kInitialPools, Pool<T>());
        freeIDs_.clear();
        initialized_ = true;
    }
    bool IsNull() const { return !initialized_; }

    // Template object names are unique within a collection; a second template under a name
    // already registered is refused (logged) and gets no id.
    std::uint32_t RegisterPrefab(T& original, int poolSize) {
        if (!initialized_) Initialize();
        const std::string& name = original.gameObject().name();
        if (idsByName_.contains(name)) {
            engine::logError("pool: a template named ", name, " is already registered");
            return kNoId;
        }
        const std::uint32_t id = nextID();
        original.SetOriginalID(id);
        idsByName_.emplace(name, id);
        poolsByID_[id] = Pool<T>(original, true, poolSize);
        return id;
    }

    std::uint32_t GetOriginalID(std::string_view originalName) const {
        const auto found = idsByName_.find(originalName);
        return found == idsByName_.end() ? kNoId : found->second;
    }

    // The template's copies in use; none for an unknown id or a pool whose template is gone.
    const QRT::Core::IntrusiveList<T>* GetActiveList(std::uint32_t originalID) const {
        const Pool<T>* pool = poolOf(originalID);
        return pool ? pool->UsedList() : nullptr;
    }
    const QRT::Core::IntrusiveList<T>* GetActiveList(std::string_view originalName) const {
        return GetActiveList(GetOriginalID(originalName));
    }

    T* Instantiate(std::uint32_t originalID) {
        Pool<T>* pool = poolOf(originalID);
        T* element = pool ? pool->Get() : nullptr;
        if (!element) return nullptr;
        element->SetOriginalID(originalID);
        element->SetPoolCollection(this);
        return element;
    }

    // Through the element's own pool; false when it has none.
    static bool Free(T& instance) {
        Pool<T> pool = instance.GetPool();
        if (pool.IsNull()) return false;
        pool.Free(instance);
        return true;
    }

    // Every element in use, pool by pool in id order. The action may free the element it is given.
    template <class Action>
    void ForEachUsed(Action&& action) const {
        for (const Pool<T>& pool : poolsByID_) {
            const QRT::Core::IntrusiveList<T>* used = pool.UsedList();
            if (!used) continue;
            for (T* element = used->Head(); element;) {
                T* next = element == used->Tail() ? nullptr : element->next();
                action(*element);
                element = next;
            }
        }
    }

private:
    std::uint32_t nextID() {
        if (!freeIDs_.empty()) {
            const std::uint32_t id = freeIDs_.back();
            freeIDs_.pop_back();
            return id;
        }
        const std::uint32_t id = nextOriginalID_++;
        if (id >= poolsByID_.size()) poolsByID_.resize(poolsByID_.size() * 2);
        return id;
    }

    const Pool<T>* poolOf(std::uint32_t id) const {
        if (id >= poolsByID_.size() || poolsByID_[id].IsNull()) return nullptr;
        return &poolsByID_[id];
    }
    Pool<T>* poolOf(std::uint32_t id) { return const_cast<Pool<T>*>(std::as_const(*this).poolOf(id)); }

    std::uint32_t nextOriginalID_ = 0;
    std::map<std::string, std::uint32_t, std::less<>> idsByName_;
    std::vector<Pool<T>> poolsByID_;
    std::vector<std::uint32_t> freeIDs_;
    bool initialized_ = false;
};

}  // namespace QRT::Pool
