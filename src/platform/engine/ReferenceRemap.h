#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

// Maps objects of an instantiated original to their copies.
class ReferenceRemap {
public:
    // Points a reference into the original tree at the copy; any other reference stays.
    template <class T>
    void remap(Ref<T>& ref) const {
        if (Object* copy = find(ref.handle())) ref = Ref<T>(static_cast<T*>(copy));
    }
    Object* find(ObjectHandle original) const;
    void add(const Object& original, Object& copy) { pairs_.push_back({original.handle(), &copy}); }

private:
    std::vector<std::pair<ObjectHandle, Object*>> pairs_;
};

}  // namespace engine
