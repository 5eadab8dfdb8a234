#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Identity of a live engine object: a slot and the generation it had when the object took it.
struct ObjectHandle {
    std::uint32_t slot = 0;  // 0 is no object
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

class Object;

// A registry slot: the object holding it, and how many objects held it before.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Base of everything the engine can hand out a Ref to (game objects and components).
// Each live object holds one registry slot; destroying it bumps the slot's generation,
// so every handle to it reads as empty from then on.
class Object {
public:
    virtual ~Object();
    ObjectHandle handle() const { return handle_; }
    bool alive() const { return handle_.slot != 0; }

    // Inline: Refs resolve their handles many times a frame.
    static Object* resolve(ObjectHandle handle) {
        if (handle.slot == 0) return nullptr;
        const ObjectSlot& slot = slotTable_[handle.slot];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

protected:
    Object();
    Object(const Object&);  // a copy is a new object with an identity of its own
    Object& operator=(const Object&) { return *this; }

    // Called by the engine when the object is destroyed; Refs read empty afterwards.
    void releaseHandle();

private:
    friend struct ObjectRegistry;
    static inline const ObjectSlot* slotTable_ = nullptr;  // the registry's slots, wherever they are now

    ObjectHandle handle_;
};

}  // namespace engine
