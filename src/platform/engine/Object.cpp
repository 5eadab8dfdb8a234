/*
 * Gives each Object a slot in one registry while it lives, and recycles slots through a free list.
 * The generation counter tells an old handle from the slot's next holder.
 */
#include "platform/engine/Object.h"

namespace engine {

struct ObjectRegistry {
    std::vector<ObjectSlot> slots{ObjectSlot{}};  // slot 0 stays empty
    std::vector<std::uint32_t> freeSlots;

    ObjectHandle acquire(Object* object) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
            // Growth may move the array, so the pointer that resolve() reads must be refreshed.
            Object::slotTable_ = slots.data();
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void release(ObjectHandle handle) {
        ObjectSlot& slot = slots[handle.slot];
        slot.object = nullptr;
        // A handle with generation 1 stops matching once the slot moves to 2, even after reuse.
        ++slot.generation;
        freeSlots.push_back(handle.slot);
    }
};

namespace {

ObjectRegistry& registry() {
    static ObjectRegistry instance;
    return instance;
}

}  // namespace

Object::Object() : handle_(registry().acquire(this)) {}

Object::Object(const Object&) : handle_(registry().acquire(this)) {}

Object::~Object() { releaseHandle(); }

void Object::releaseHandle() {
    // Makes a second release harmless, as when the destructor follows an earlier releaseHandle().
    if (handle_.slot == 0) return;
    registry().release(handle_);
    handle_ = {};
}

}  // namespace engine
