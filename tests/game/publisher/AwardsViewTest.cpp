/*
 * These tests drive the awards service and its on-screen view through the bridge, with a hosted
 * page object playing the web page. page.Notice delivers the configuration and the awards, and
 * frames() moves the engine on. The configuration sets static values on AwardNotification and
 * makes the slots and notifications. An award waits in the view until an update hands it to a
 * notification, whose state machine takes it to a slot and away again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HostedPage.h"
#include "LogCapture.h"
#include "game/publisher/TavrixAPI.h"
#include "game/publisher/TavrixAwards.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Png.h"
#include "platform/render/Screen.h"

namespace {

using namespace com::tavrix::awards;
using publisher_testing::HostedPage;

std::string Picture(int width, int height) {
    // Four bytes go to a pixel and all are 200, so 200 by 50 gives 40000 bytes. A real PNG is
    // needed because the view reads the picture's size from it.
    engine::codec::Image image{width, height, engine::codec::Bytes(static_cast<std::size_t>(width * height * 4), 200)};
    return engine::codec::base64Encode(engine::codec::encodePng(image));
}

std::string Award(int id, const std::string& picture) {
    std::string json = "{\"id\":";
    json += std::to_string(id);
    json += ",\"title\":\"Award\",\"bitmapString\":\"";
    json += picture;
    json += "\"}";
    return json;
}

// The awards view registered with the bridge, the page configuring it and giving awards.
class AwardsView : public testing_support::EngineTest {
protected:
    AwardsView() {
        // These values are static and a configuration notice overwrites them, so they are set back
        // for every test; otherwise the Speed of 2 taken in one test would carry over to the next.
        AwardNotification::Speed = 0.5f;
        AwardNotification::WaitTime = 1.5f;
        AwardNotification::StartScreenPos = {};
        api = &engine.createObject("TavrixAPI").addComponent<TavrixAPI>();
        auto service = std::make_unique<TavrixAwards>();
        // The plain pointer has to be taken before the move, which leaves service empty. From then
        // on awards only observes.
        awards = service.get();
        api->AddService(std::move(service));
        // Init sends the service's first request. Replies to a service that has asked nothing are
        // refused, so the notices in the tests depend on it.
        awards->Init();
    }
    AwardsViewController& View() { return awards->ViewController(); }
    std::vector<std::string> States() {
        std::vector<std::string> states;
        for (AwardNotification* n : View().Notifications()) states.push_back(n->GetStateMachine().CurrentState()->Id());
        return states;
    }

    HostedPage page;
    TavrixAPI* api = nullptr;
    TavrixAwards* awards = nullptr;
};

TEST_F(AwardsView, TheConfigurationMakesItsSlotsAndOneNotificationMore) {
    EXPECT_EQ(api->Awards(), awards);
    EXPECT_EQ(page.serviceCalls.back().arguments,
              (std::vector<std::string>{"awards_Init", "{ \"award_config_id\" : \"bottom_stacked\" }"}));
    // Slot 1 gives no rel_pixel_x, yet it is expected 10 pixels right of the start at 0.5, the
    // offset written for slot 0. Vertically it lies at 140 and not at 70 + 140, so offsets do not
    // add up from slot to slot.
    page.Notice("award_initialized", "{\"speed\":2,\"start\":{\"x\":0.5},"
                                     "\"slots\":{\"0\":{\"rel_pixel_x\":10,\"rel_pixel_y\":70},\"1\":{\"rel_pixel_y\":140}}}");
    EXPECT_EQ(AwardNotification::Speed, 2.f);
    ASSERT_EQ(View().Slots().size(), 2u);
    const float w = static_cast<float>(engine::render::screenWidth()), h = static_cast<float>(engine::render::screenHeight());
    EXPECT_FLOAT_EQ(View().Slots()[1].Position.x, 0.5f + 10 / w);
    EXPECT_FLOAT_EQ(View().Slots()[1].Position.y, 140 / h);
    EXPECT_EQ(View().Notifications().size(), 3u);
    page.Notice("award_initialized", "{\"wait\":3}");  // no slots: nothing new is made
    EXPECT_EQ(View().Notifications().size(), 3u);
    EXPECT_EQ(AwardNotification::WaitTime, 3.f);
}

TEST_F(AwardsView, APictureStartsJustBeyondTheEdgeItsStartLiesOn) {
    const float w = static_cast<float>(engine::render::screenWidth()), h = static_cast<float>(engine::render::screenHeight());
    // The start lies on the edge y = 0, so the picture moves out along y only: half its height,
    // 25, plus a gap of 10 gives 35 pixels. x stays at 0.5.
    AwardNotification::StartScreenPos = {0.5f, 0, 0};
    engine::Vec3 at = AwardNotification::CalcNotificationOffScreenPosition(200, 50);
    EXPECT_FLOAT_EQ(at.x, 0.5f);
    EXPECT_FLOAT_EQ(at.y, -35 / h);
    // Now the edge is x = 1 and the width counts: 200 / 2 + 10 = 110 pixels.
    AwardNotification::StartScreenPos = {1, 0.5f, 0};
    at = AwardNotification::CalcNotificationOffScreenPosition(200, 50);
    EXPECT_FLOAT_EQ(at.x, 1 + 110 / w);
    EXPECT_FLOAT_EQ(at.y, 0.5f);
}

// Two awards given at once: each gets a notification and a slot, slides in, stays for the wait
// time and leaves; then the view leaves the per-frame pool and hides its objects.
TEST_F(AwardsView, AwardsSlideIntoFreeSlotsStayAndLeaveThenTheViewRests) {
    page.Notice("award_initialized", "{\"slots\":{\"0\":{\"rel_pixel_x\":300,\"rel_pixel_y\":60},\"1\":{\"rel_pixel_y\":130}}}");
    std::vector<std::uint32_t> given;
    awards->AwardGiven.Add([&](const com::tavrix::AwardDataEventArgs& e) { given.push_back(e.Award.Id()); });
    page.Notice("award_given", Award(1, Picture(200, 50)));
    page.Notice("award_given", Award(2, Picture(200, 50)));
    EXPECT_EQ(given, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(View().currentUpdatePool, com::tavrix::UpdatePoolId::UPDATE);
    EXPECT_EQ(View().NotificationDataWaitingCount(), 2u);
    // One update hands out one waiting award, so the second notification starts a frame after the
    // first.
    frames(1);
    EXPECT_EQ(States(), (std::vector<std::string>{"moving_in", "available", "available"}));
    frames(1);
    EXPECT_EQ(States(), (std::vector<std::string>{"moving_in", "moving_in", "available"}));
    EXPECT_EQ(View().Slots()[0].UsedBy, View().Notifications()[0]);
    EXPECT_EQ(View().Notifications()[0]->GetNotificationData()->Width(), 200);
    // The showing state is over before the view rests, so it has to be caught while the loop runs.
    // The limit of 600 frames ends the loop if the view never reaches NONE, and the check after it
    // then fails.
    bool shown = false;
    for (int frame = 0; frame < 600 && View().currentUpdatePool != com::tavrix::UpdatePoolId::NONE; ++frame) {
        frames(1);
        shown = shown || States()[0] == "showing";
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(View().currentUpdatePool, com::tavrix::UpdatePoolId::NONE);
    EXPECT_EQ(States(), (std::vector<std::string>{"available", "available", "available"}));
    EXPECT_FALSE(View().Notifications()[0]->gameObject().activeSelf());
    EXPECT_TRUE(View().Slots()[0].IsAvailable());
}

TEST_F(AwardsView, WithNoSlotAnAwardWaitsAndAShortPictureIsNoPng) {
    testing_support::LogCapture log;
    // An empty slots object still makes the one extra notification, so something can take the
    // award but has nowhere to show it.
    page.Notice("award_initialized", "{\"slots\":{}}");
    ASSERT_EQ(View().Notifications().size(), 1u);
    page.Notice("award_given", "{\"id\":3,\"bitmapString\":\"iVBORw0KGgo=\"}");  // the signature alone
    frames(30);
    EXPECT_EQ(States(), std::vector<std::string>{"waiting_for_slot"});
    EXPECT_EQ(View().currentUpdatePool, com::tavrix::UpdatePoolId::UPDATE);
    EXPECT_EQ(View().Notifications()[0]->GetNotificationData()->Width(), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no PNG"));
}

TEST_F(AwardsView, ShowingAnAwardNeedsAnIdAndFailuresCarryTheirCode) {
    awards->ShowAward(0);
    awards->ShowAward(7);
    EXPECT_EQ(page.serviceCalls.back().arguments,
              (std::vector<std::string>{"awards_ShowAward", "{ \"award_id\" : 7 }"}));
    std::vector<int> codes;
    awards->AwardFailed.Add([&](const com::tavrix::FailedEventArgs& e) { codes.push_back(e.Code); });
    page.Notice("award_failed", "{\"code\":3}");
    EXPECT_EQ(codes, std::vector<int>{3});
}

}  // namespace
