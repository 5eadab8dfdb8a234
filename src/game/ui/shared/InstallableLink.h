#pragma once

#include "core/HookHandle.h"
#include "core/HookSlot.h"

// Base of the links through which the shared widgets reach neighbours that are installed later
// (the UI root, the page transitions, progression, the social services, pages and popups). The
// latest live installation is the one seen; while none is installed a widget falls back as its
// link's comments say.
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
