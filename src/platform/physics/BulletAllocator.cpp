#include "platform/physics/BulletAllocator.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine::bullet {
namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kLargestPooled = 4096;
constexpr std::size_t kHeader = 16;  // holds the block's size step and keeps what follows 16-byte aligned

struct FreeBlock {
    FreeBlock* next;
};

class BlockLists {
public:
    void* take(std::size_t size) {
        const std::size_t step = (size + kStep - 1) / kStep;
        std::byte* block = nullptr;
        if (step < free_.size() && free_[step]) {
            block = reinterpret_cast<std::byte*>(free_[step]);
            free_[step] = free_[step]->next;
        } else {
            block = static_cast<std::byte*>(std::malloc(kHeader + (step < free_.size() ? step * kStep : size)));
            if (!block) return nullptr;
        }
        *reinterpret_cast<std::size_t*>(block) = step;
        return block + kHeader;
    }

    void give(void* memory) {
        if (!memory) return;
        std::byte* block = static_cast<std::byte*>(memory) - kHeader;
        const std::size_t step = *reinterpret_cast<std::size_t*>(block);
        if (step >= free_.size()) {
            std::free(block);
            return;
        }
        free_[step] = new (block) FreeBlock{free_[step]};
    }

private:
    std::array<FreeBlock*, kLargestPooled / kStep + 1> free_{};
};

#ifndef __SANITIZE_ADDRESS__
constinit thread_local BlockLists lists;

void* allocate(std::size_t size) { return lists.take(size); }
void release(void* memory) { lists.give(memory); }
#endif

}  // namespace

void installBulletAllocator() {
#ifndef __SANITIZE_ADDRESS__
    static const bool installed = [] {
        btAlignedAllocSetCustom(&allocate, &release);
        return true;
    }();
    (void)installed;
#endif
}

}  // namespace engine::bullet
