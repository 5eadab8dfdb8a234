#pragma once

#include <memory>

#include "core/HookHandle.h"

namespace QRT::Core {

// Where a lower library reaches an implementation that a later one installs. The hook is not
// owned: the handle that Install returns keeps it installed and uninstalls it when destroyed.
// Installing again while one is installed stacks: the latest live installation is the one seen.
template <class T>
class HookSlot {
public:
    HookSlot() = default;
    HookSlot(const HookSlot&) = delete;
    HookSlot& operator=(const HookSlot&) = delete;

    [[nodiscard]] HookHandle Install(T& hook) { return HookHandle(installations_, installations_->Add(&hook)); }
    // None when nothing is installed.
    T* Installed() const { return static_cast<T*>(installations_->Latest()); }

private:
    std::shared_ptr<HookInstallations> installations_ = std::make_shared<HookInstallations>();
};

}  // namespace QRT::Core
