/*
 * Replaces the program's global operator new with a counting one, then compares the count before
 * and after a run of frames with 100 endless tweens in motion. The replacement applies to the
 * whole program, so allocations made by the engine or the test framework count too.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "EngineFixture.h"
#include "platform/tween/TweenSystem.h"

// Counts every allocation of this test program, to check that stepping makes none.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    // malloc may return null for size 0, which would look like a failure here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Steps = testing_support::EngineTest;

TEST_F(Steps, RunningTweensAllocateNothing) {
    auto& tweens = engine::tween::tweens();
    float sink = 0;
    for (int i = 0; i < 50; ++i) {
        auto& object = engine.createObject("o");
        tweens.moveLocal(object, {1, 2, 3}, 0.5f)
            .loop(engine::tween::Loop::PingPong)
            .ease(engine::tween::Ease::OutBack);
        tweens.value(object, 0, 1, 0.3f, [&sink](float v) { sink += v; }).loop(engine::tween::Loop::Restart);
    }
    ASSERT_GT(allocations, 0) << "the counter must see the set-up's allocations";
    // Whatever the first two frames allocate stays out of the measured hundred.
    frames(2);
    long before = allocations;
    frames(100);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(sink, 0);
}

}  // namespace
