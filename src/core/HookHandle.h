#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace QRT::Core {

// The live installations of one hook, oldest first. A slot and its handles share it, so that
// either may be destroyed first.
class HookInstallations {
public:
    std::uint64_t Add(void* hook);
    void Remove(std::uint64_t id);
    void* Latest() const { return entries_.empty() ? nullptr : entries_.back().hook; }

private:
    struct Entry {
        std::uint64_t id;
        void* hook;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};

// One installation of a hook (see HookSlot). Destroying or resetting the handle uninstalls it,
// which brings back the installation made before it, or none; once the slot is gone it does nothing.
class [[nodiscard]] HookHandle {
public:
    HookHandle() = default;
    HookHandle(std::weak_ptr<HookInstallations> installations, std::uint64_t id);
    HookHandle(HookHandle&& other) noexcept;
    HookHandle& operator=(HookHandle&& other) noexcept;
    HookHandle(const HookHandle&) = delete;
    HookHandle& operator=(const HookHandle&) = delete;
    ~HookHandle() { Reset(); }

    void Reset();

private:
    std::weak_ptr<HookInstallations> installations_;
    std::uint64_t id_ = 0;
};

}  // namespace QRT::Core
