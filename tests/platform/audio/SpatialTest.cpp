/*
 * Checks how loud a sound is at a distance and where the listener hears it. place takes the fade
 * that distanceGain describes, weakens it by the blend, and turns the direction into the
 * listener's own axes, with x to the right and z ahead.
 */
#include <gtest/gtest.h>

#include "platform/audio/Spatial.h"

namespace {

using engine::Quat;
using engine::Vec3;
using engine::audio::distanceGain;
using engine::audio::ListenerPose;
using engine::audio::place;
using engine::audio::RollOff;

TEST(Spatial, RollOffsFadeBeyondTheMinimumDistance) {
    // With a range of 2 to 20, the logarithmic gain is minimum / distance (2 / 4 = 0.5) and the
    // linear one is (20 - distance) / 18 (9 / 18 = 0.5 at 11).
    struct Case {
        RollOff rollOff;
        float distance;
        float gain;
    } cases[] = {
        {RollOff::Logarithmic, 0.5f, 1},  {RollOff::Logarithmic, 2, 1},     {RollOff::Logarithmic, 4, 0.5f},
        {RollOff::Logarithmic, 20, 0.1f}, {RollOff::Logarithmic, 90, 0.1f},  // no further fade past the maximum
        {RollOff::Linear, 2, 1},          {RollOff::Linear, 11, 0.5f},      {RollOff::Linear, 20, 0},
        {RollOff::Linear, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(distanceGain(c.rollOff, c.distance, 2, 20), c.gain, 1e-6)
            << static_cast<int>(c.rollOff) << " at " << c.distance;
    EXPECT_EQ(distanceGain(RollOff::Linear, 5, 10, 3), 1);  // a maximum below the minimum is the minimum
}

TEST(Spatial, BlendMixesTheFadeAndTheDirectionIsSeenFromTheListener) {
    ListenerPose listener{{10, 0, 0}, Quat::angleAxis(90, Vec3::up())};  // looking along +x
    auto flat = place(listener, {10, 0, 40}, 0, RollOff::Linear, 0, 80);
    EXPECT_EQ(flat.gain, 1);
    EXPECT_EQ(flat.direction, Vec3{});

    // The distance is 40 of 80, a fade of 0.5; half of it is blended in, so the gain is 1 - 0.5 *
    // 0.5 = 0.75.
    auto half = place(listener, {10, 0, 40}, 0.5f, RollOff::Linear, 0, 80);
    EXPECT_NEAR(half.gain, 0.75f, 1e-6);

    auto ahead = place(listener, {30, 0, 0}, 1, RollOff::Linear, 0, 80);
    EXPECT_NEAR(ahead.gain, 0.75f, 1e-6);
    EXPECT_NEAR(ahead.direction.z, 1, 1e-5);
    auto left = place(listener, {10, 0, 40}, 1, RollOff::Linear, 0, 80);  // world +z is on its left
    EXPECT_NEAR(left.direction.x, -1, 1e-5);
}

}  // namespace
