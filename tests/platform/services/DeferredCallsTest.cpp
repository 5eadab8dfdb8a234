/*
 * Posts calls with delays of 20, 10 and 0 ms and reads from one string that they run by due time,
 * not by posting order.
 */
#include <gtest/gtest.h>

#include <string>

#include "ManualClock.h"
#include "platform/services/DeferredCalls.h"

namespace engine::services {
namespace {

TEST(DeferredCalls, RunInDueOrderAndHoldBackCallsPostedWhileRunning) {
    services_test::ManualClock clock;
    DeferredCalls calls;
    std::string order;
    calls.post([&] { order += "late "; }, 20);
    calls.post([&] { order += "soon "; }, 10);
    calls.post([&] {
        order += "now ";
        // Due at 1000 but held for the next runDue, where it precedes the calls due at 1010 and
        // 1020.
        calls.post([&] { order += "posted "; });
        calls.runDue();  // polling again from inside a call runs nothing
    });
    calls.runDue();
    EXPECT_EQ(order, "now ");
    clock.advance(20);
    calls.runDue();
    EXPECT_EQ(order, "now posted soon late ");
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine::services
