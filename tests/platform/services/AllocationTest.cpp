/*
 * Replaces the global operator new and delete with counting versions built on malloc and free,
 * then runs 100 idle frames and expects the count to stand still.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "EngineFixture.h"
#include "platform/services/ServicePolling.h"

// Counts every allocation of this test program, to check that idle polling makes none.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using IdleServices = testing_support::EngineTest;

TEST_F(IdleServices, PollingWithNothingPendingAllocatesNothing) {
    engine::services::ServicePolling polling;
    engine.addSystem(polling);
    frames(2);  // makes the local services
    // Read after the warm-up frames; only frames may run between the two readings.
    const long before = allocations;
    frames(100);
    EXPECT_EQ(allocations - before, 0);
    engine.removeSystem(polling);
}

}  // namespace
