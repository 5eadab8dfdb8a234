/*
 * Stores just an ObjectHandle and resolves it anew on each access, so a Ref never keeps its object
 * alive and never holds a stale pointer.
 */
#pragma once

#include <type_traits>

#include "platform/engine/Object.h"

namespace engine {

// A non-owning handle to an engine object that reads as empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // A null pointer becomes the empty handle.
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::resolve(handle_)); }
    T* operator->() const { return get(); }
    // Requires a live object, so test the Ref first.
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        // Compares the resolved addresses, so two Refs whose objects are both gone are equal,
        // whatever they once pointed to.
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    ObjectHandle handle() const { return handle_; }
    void reset() { handle_ = {}; }

private:
    ObjectHandle handle_;
};

}  // namespace engine
