/*
 * Keeps the list of installed hooks and the move-only handles that take entries off it. Handles
 * find their entry by id, so they may go in any order.
 */
#include "core/HookHandle.h"

#include <utility>

namespace QRT::Core {

// Ids count up from 1, which leaves 0 for a handle that holds no installation.
std::uint64_t HookInstallations::Add(void* hook) {
    entries_.push_back({nextId_, hook});
    return nextId_++;
}

void HookInstallations::Remove(std::uint64_t id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

HookHandle::HookHandle(std::weak_ptr<HookInstallations> installations, std::uint64_t id)
    : installations_(std::move(installations)), id_(id) {}

HookHandle::HookHandle(HookHandle&& other) noexcept
    : installations_(std::move(other.installations_)), id_(std::exchange(other.id_, 0)) {}

HookHandle& HookHandle::operator=(HookHandle&& other) noexcept {
    if (this != &other) {
        // Uninstalls the hook held so far; otherwise its entry would stay with no handle left to
        // remove it.
        Reset();
        installations_ = std::move(other.installations_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void HookHandle::Reset() {
    if (auto installations = installations_.lock()) installations->Remove(id_);
    installations_.reset();
    id_ = 0;
}

}  // namespace QRT::Core
