#include "HeapCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// The C allocator's entry points are replaced in the program, so that every allocation is counted
// where it reaches the heap: operator new, and the physics libraries' own allocators, all end in
// malloc. glibc's own functions do the work.
namespace {

std::atomic<std::uint64_t> allocations{0};

[[maybe_unused]] void count() { allocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

std::uint64_t HeapAllocations() { return allocations.load(std::memory_order_relaxed); }

#ifndef __SANITIZE_ADDRESS__
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    count();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}
#endif
