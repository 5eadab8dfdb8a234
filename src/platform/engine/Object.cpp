#include "platform/engine/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<std::uint32_t> freeSlots;

    ObjectHandle acquire(Object* object) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void release(ObjectHandle handle) {
        Slot& slot = slots[handle.slot];
        slot.object = nullptr;
        ++slot.generation;
        freeSlots.push_back(handle.slot);
    }
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

Object::Object() : handle_(registry().acquire(this)) {}

Object::Object(const Object&) : handle_(registry().acquire(this)) {}

Object::~Object() { releaseHandle(); }

void Object::releaseHandle() {
    if (handle_.slot == 0) return;
    registry().release(handle_);
    handle_ = {};
}

Object* Object::resolve(ObjectHandle handle) {
    if (handle.slot == 0) return nullptr;
    const Slot& slot = registry().slots[handle.slot];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
