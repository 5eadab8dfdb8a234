#include <gtest/gtest.h>

#include "platform/engine/FramePacer.h"

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;

constexpr auto kFrame = std::chrono::microseconds(16'667);

// A loop whose frames take `work` and whose sleeps wake `overshoot` late, run for `frames`.
FramePacer::Clock::duration PacedLoop(int frames, FramePacer::Clock::duration work, FramePacer::Clock::duration overshoot) {
    FramePacer pacer(kFrame);
    const FramePacer::Clock::time_point start{};
    FramePacer::Clock::time_point now = start;
    for (int i = 0; i < frames; ++i) {
        now += work;
        const auto deadline = pacer.next(now);
        now = std::max(now, deadline + overshoot);
    }
    return now - start;
}

TEST(FramePacer, LateWakeUpsDoNotAddUpSoTheRateStaysAtOneFramePerInterval) {
    struct Case {
        const char* name;
        std::chrono::microseconds work, overshoot;
    };
    for (const Case c : {Case{"idle", 1ms, 0ms}, Case{"late wake-ups", 5ms, 1200us}, Case{"busy", 15ms, 1500us}}) {
        const auto elapsed = PacedLoop(600, c.work, c.overshoot);
        const double fps = 600 / std::chrono::duration<double>(elapsed).count();
        EXPECT_NEAR(fps, 60.0, 0.2) << c.name;
    }
}

TEST(FramePacer, ALoopFarBehindStartsAgainInsteadOfRacingToCatchUp) {
    FramePacer pacer(kFrame);
    FramePacer::Clock::time_point now{};
    pacer.next(now);
    now += 500ms;  // a long stall
    EXPECT_EQ(pacer.next(now), now);  // no sleep, and no burst of unslept frames after it
    EXPECT_EQ(pacer.next(now + 2ms), now + kFrame);
}

// The first frame is the start's slowest (its textures and shaders are new): a whole interval of
// sleep after it would show it on screen for longer still.
TEST(FramePacer, TheFirstFrameIsFollowedByNoSleep) {
    FramePacer pacer(kFrame);
    const FramePacer::Clock::time_point firstEnd = FramePacer::Clock::time_point{} + 30ms;
    EXPECT_EQ(pacer.next(firstEnd), firstEnd);
    EXPECT_EQ(pacer.next(firstEnd + 2ms), firstEnd + kFrame);
}

}  // namespace
