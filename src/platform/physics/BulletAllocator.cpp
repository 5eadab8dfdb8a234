#include "platform/physics/BulletAllocator.h"

#include <algorithm>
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

constexpr std::size_t kLargestChunk = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Blocks of one size come in chunks, each as large as all the blocks of that size handed out so
// far (within a limit), so that a size in growing demand reaches the heap ever more rarely.
class BlockLists {
public:
    void* take(std::size_t size) {
        const std::size_t step = (size + kStep - 1) / kStep;
        std::byte* block = nullptr;
        if (step >= free_.size()) {
            block = static_cast<std::byte*>(std::malloc(kHeader + size));
            if (!block) return nullptr;
        } else {
            if (!free_[step] && !refill(step)) return nullptr;
            block = reinterpret_cast<std::byte*>(free_[step]);
            free_[step] = free_[step]->next;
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
    // Chunks are kept for the thread's life, linked through their first bytes.
    bool refill(std::size_t step) {
        const std::size_t blockSize = kHeader + step * kStep;
        const std::size_t most = std::max<std::size_t>(1, (kLargestChunk - kHeader) / blockSize);
        const std::size_t count = std::clamp<std::size_t>(made_[step], 4, most);
        auto* chunk = static_cast<std::byte*>(std::malloc(kHeader + count * blockSize));
        if (!chunk) return false;
        *reinterpret_cast<std::byte**>(chunk) = chunks_;
        chunks_ = chunk;
        for (std::size_t i = count; i-- > 0;)
            free_[step] = new (chunk + kHeader + i * blockSize) FreeBlock{free_[step]};
        made_[step] += count;
        return true;
    }

    std::array<FreeBlock*, kLargestPooled / kStep + 1> free_{};
    std::array<std::size_t, kLargestPooled / kStep + 1> made_{};
    std::byte* chunks_ = nullptr;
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
