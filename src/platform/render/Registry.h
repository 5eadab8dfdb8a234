#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::render {

// Where a component stands in its registry. A copied component starts unregistered.
class RegistrySlot {
public:
    RegistrySlot() = default;
    RegistrySlot(const RegistrySlot&) {}
    RegistrySlot& operator=(const RegistrySlot&) { return *this; }

    bool registered() const { return index_ != kNone; }
    std::uint64_t sequence() const { return sequence_; }  // order of registration

private:
    template <class T>
    friend class Registry;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t index_ = kNone;
    std::uint64_t sequence_ = 0;
};

// The live (enabled, active) components of one kind, for the render system to walk without
// searching the scene. Adding and removing are constant time; the order is not kept.
template <class T>
class Registry {
public:
    void add(T& item, RegistrySlot& slot) {
        if (slot.registered()) return;
        slot.index_ = items_.size();
        slot.sequence_ = nextSequence_++;
        items_.push_back(&item);
        slots_.push_back(&slot);
    }
    void remove(RegistrySlot& slot) {
        if (!slot.registered()) return;
        std::size_t i = slot.index_;
        items_[i] = items_.back();
        slots_[i] = slots_.back();
        slots_[i]->index_ = i;
        items_.pop_back();
        slots_.pop_back();
        slot.index_ = RegistrySlot::kNone;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::vector<RegistrySlot*> slots_;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace engine::render
