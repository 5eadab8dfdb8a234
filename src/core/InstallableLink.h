#pragma once

#include "core/HookHandle.h"
#include "core/HookSlot.h"

// Base of an interface through which a lower layer reaches an implementation installed later by
// a higher one. The latest live installation is the one seen; destroying its handle brings back
// the one before it, or none.
template <class T>
class InstallableLink {
public:
    virtual ~InstallableLink() = default;

    // Not owned: installed until the handle goes.
    [[nodiscard]] static QRT::Core::HookHandle Install(T& link) { return Slot().Install(link); }
    static T* Installed() { return Slot().Installed(); }

private:
    static QRT::Core::HookSlot<T>& Slot() {
        static QRT::Core::HookSlot<T> slot;
        return slot;
    }
};
