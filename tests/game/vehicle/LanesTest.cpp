/*
 * Drives a racing car through simulated time and checks how left and right controls become lane
 * changes: when the lane index moves, when the change is reported and where the car settles. Lanes
 * run from 0 at the left edge to 4 at the right, and the car starts on lane 2. Most tests send
 * control messages straight to the car; the arrow key tests press keys on the engine's input and
 * read the messages that come out. A check made right after a send sees the state before the next
 * physics step.
 */
#include <gtest/gtest.h>

#include <utility>

#include "CarWorld.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/Token.h"

namespace {

using car_testing::CarTest;

class Lanes : public CarTest {
protected:
    // The race must be running before the controls count. A test that has to change the car
    // template first uses CarTest directly and starts the race itself.
    void SetUp() override {
        CarTest::SetUp();
        StartRacing();
    }
    void Send(const char* message) { engine::send(Car().gameObject(), message); }
    // Holds lane differences, not lane numbers: 1 for one lane to the right, 2 for two lanes
    // reported together. The index can move while this list is still empty.
    std::vector<int>& Reported() { return levelListener->lanesChanged; }
};

TEST_F(Lanes, RightHeldCommitsTheNextLaneAtOnceAndTheOneAfterOnceOnLaneReportingBothTogether) {
    Send("OnRightInputDown");
    Steps(1);
    EXPECT_EQ(Car().CurrentLane(), 3);
    EXPECT_EQ(Car().PrevLane(), 2);
    // The frame limit turns a lane change that never comes into a failure instead of an endless
    // loop.
    ASSERT_TRUE(FramesUntil([&] { return Car().CurrentLane() == 4; }, 60 * 10));
    // Lane 4 is committed on the approach to lane 3, within 0.5 m of it, so the car does not have
    // to settle there first.
    EXPECT_NEAR(Body().position().x, LaneX(3), 0.5f);
    EXPECT_TRUE(Reported().empty());
    Steps(1);
    // Going from 2 to 3 to 4 gives a single entry of 2, not two entries of 1.
    EXPECT_EQ(Reported(), std::vector<int>{2});  // the control is still held
    ASSERT_TRUE(FramesUntil([&] { return std::abs(Body().position().x - LaneX(4)) < 0.1f; }, 60 * 10));
}

TEST_F(Lanes, AShortPressReportsItsLaneAtTheFirstStepAfterTheRelease) {
    PutOnLane(1);
    Send("OnRightInputDown");
    Steps(1);
    Send("OnRightInputUp");
    EXPECT_EQ(Car().CurrentLane(), 2);
    EXPECT_TRUE(Reported().empty());
    Steps(1);
    // From lane 1 to lane 2 the difference is 1.
    EXPECT_EQ(Reported(), std::vector<int>{1});
}

TEST_F(Lanes, AStepBackDuringAChangeTurnsTheCarAtOnce) {
    Send("OnRightInputDown");
    Steps(1);
    Send("OnRightInputUp");
    Steps(5);
    // The turn back is tested only if the car is still between lanes here; on its lane this would
    // be an ordinary change.
    ASSERT_FALSE(Car().IsOnLane());
    Send("OnLeftInputDown");
    Steps(1);
    // A control against the running change acts within one step, while one in the same direction
    // waits until the car nears its lane.
    EXPECT_EQ(Car().CurrentLane(), 2);
    Send("OnLeftInputUp");
    Seconds(3);
    EXPECT_EQ(Car().CurrentLane(), 2);
    EXPECT_NEAR(Body().position().x, LaneX(2), 0.1f);
}

struct EdgeCase {
    int lane;
    const char* down;
};

class RoadEdges : public Lanes, public testing::WithParamInterface<EdgeCase> {};

TEST_P(RoadEdges, AControlTowardTheEdgeChangesNothing) {
    PutOnLane(GetParam().lane);
    Send(GetParam().down);
    Seconds(1);
    EXPECT_EQ(Car().CurrentLane(), GetParam().lane);
    EXPECT_NEAR(Body().position().x, LaneX(GetParam().lane), 0.1f);
    EXPECT_TRUE(Reported().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RoadEdges,
                         testing::Values(EdgeCase{0, "OnLeftInputDown"}, EdgeCase{4, "OnRightInputDown"}),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                             // Gives Lane0 and Lane4; GoogleTest needs parameter names that are
                             // unique and made of letters, digits or underscores.
                             return "Lane" + std::to_string(info.param.lane);
                         });

TEST_F(Lanes, BothControlsHeldMakeNoChange) {
    Send("OnLeftInputDown");
    Send("OnRightInputDown");
    Seconds(1);
    EXPECT_EQ(Car().CurrentLane(), 2);
    EXPECT_TRUE(Reported().empty());
}

TEST_F(Lanes, AForcedLaneHoldsTheCarWhateverTheControls) {
    // The car starts on lane 2, so it has to move left to lane 1 by itself while the held control
    // asks for the right.
    Car().forceOnLane = 1;
    Send("OnRightInputDown");
    Seconds(5);
    EXPECT_EQ(Car().CurrentLane(), 1);
    EXPECT_NEAR(Body().position().x, LaneX(1), 0.1f);
}

// A lane off the road, as a tutorial or a template could ask for, is the nearest road lane.
TEST_F(Lanes, ALaneOffTheRoadIsTheNearestLane) {
    Car().SetCurrentLane(9);
    EXPECT_EQ(Car().CurrentLane(), 4);
    // The forced lane is a second way in that does not pass through the SetCurrentLane call above,
    // so its limit is checked on its own.
    Car().forceOnLane = 7;
    Seconds(2);
    EXPECT_EQ(Car().CurrentLane(), 4);
    EXPECT_NEAR(Body().position().x, LaneX(4), 0.1f);
}

TEST_F(Lanes, TheTutorialsFreezeAndATimeOutBelowTwentyKilometresAnHourStopTheControls) {
    tutorial->SetDeactivatePlayerInputs(true);
    Send("OnRightInputDown");
    Seconds(0.5f);
    EXPECT_EQ(Car().CurrentLane(), 2);
    tutorial->SetDeactivatePlayerInputs(false);
    // Ends the press made during the freeze, so that it is not still held when the speed cases
    // begin.
    Send("OnRightInputUp");
    Car().SetPlayerIsStopping(true);
    // Both speeds lie below 20 m/s: only a threshold in km/h tells them apart.
    for (const auto& [kmh, steers] : {std::pair{19.0f, false}, std::pair{30.0f, true}}) {
        SCOPED_TRACE(kmh);
        // Each case starts again from lane 2, so the result of one speed cannot pass for that of
        // the next.
        Car().SetCurrentLane(2);
        // The body takes m/s: 19 km/h is about 5.3 m/s and 30 km/h about 8.3 m/s.
        Body().setVelocity({0, 0, kmh * PlayerKinematics::ToMetersPerSecs});
        Send("OnRightInputDown");
        Steps(1);
        Send("OnRightInputUp");
        EXPECT_EQ(Car().CurrentLane(), steers ? 3 : 2);
    }
}

TEST_F(Lanes, TheRoadsEdgesHoldTheCar) {
    engine::Vec3 at = Body().position();
    // One metre past the left edge at -8. After one step the car may be between -8 and -7.9, but
    // not outside.
    Body().setPosition({-9, at.y, at.z});
    Steps(1);
    EXPECT_NEAR(Body().position().x, -8, 0.1f);  // put back, then a step toward its lane
    EXPECT_GE(Body().position().x, -8);
}

TEST_F(Lanes, TheCarTurnsItsNoseWithItsSidewaysSpeed) {
    Send("OnRightInputDown");
    Steps(10);
    ASSERT_GT(Body().velocity().x, 0);
    EXPECT_GT(Car().transform().forward().x, 0);
}

TEST_F(Lanes, EdgeToEdgeSteeringRunsToTheRoadsEdgeAndHoldsWhereLetGo) {
    Car().analogicInput = true;
    Send("OnRightInputDown");
    Seconds(2);
    EXPECT_NEAR(Body().position().x, LaneX(4), 0.2f);
    // The upper bound catches an overshoot past the edge, which the check before it would allow up
    // to 0.2 m.
    EXPECT_LE(Body().position().x, LaneX(4) + 0.05f);
    Send("OnRightInputUp");
    Send("OnLeftInputDown");
    // Long enough to leave the right edge by more than 0.5 m, short enough not to reach the left
    // one, so the car is let go between the two.
    Seconds(0.15f);
    Send("OnLeftInputUp");
    Seconds(1);
    const float heldAt = Body().position().x;
    EXPECT_LT(heldAt, LaneX(4) - 0.5f);
    EXPECT_GT(heldAt, LaneX(0) + 0.5f);
    Seconds(1);
    EXPECT_NEAR(Body().position().x, heldAt, 0.05f);
    EXPECT_TRUE(Reported().empty());  // no lanes in this mode
}

TEST_F(Lanes, AWrongWayLaneDoublesTheScoreUntilTheCarLeavesIt) {
    environment->currentEnvironment = Environments::Asia;  // lanes 3 and 4 run against the traffic
    PutOnLane(3);
    EXPECT_TRUE(Car().WrongDirection());
    EXPECT_EQ(shared->WrongDirectionMultiplier(), 2);
    // Moving to lane 2 has to undo both the flag and the multiplier; a multiplier left at 2 would
    // go on doubling the score.
    PutOnLane(2);
    EXPECT_FALSE(Car().WrongDirection());
    EXPECT_EQ(shared->WrongDirectionMultiplier(), 1);
}

// ---- Arrow keys

TEST_F(Lanes, AKeyPressedAndReleasedWithinOneFrameIsOneTap) {
    engine.input().pressKey(engine::Key::Right);
    engine.input().releaseKey(engine::Key::Right);
    frames(1);
    // Both events fall between two frames, so looking only at whether the key is down at the frame
    // would miss the tap.
    EXPECT_EQ(Heard().order, (std::vector<std::string>{"RightDown", "RightUp"}));
    Seconds(8);
    EXPECT_EQ(Car().CurrentLane(), 3);  // one lane, and no more
    EXPECT_EQ(Reported(), std::vector<int>{1});
    EXPECT_NEAR(Body().position().x, LaneX(3), 0.1f);
}

// Two taps 0.12 s apart: the second one, made while the car is still between lanes, asks for the
// next lane only while it is held. Let go before the car is within 0.5 m of its new lane it is
// lost; held until then the car goes on one lane more.
TEST_F(Lanes, ASecondTapDuringAChangeCountsOnlyWhileItIsHeldUntilTheCarNearsItsLane) {
    struct Case {
        int heldFrames;
        int lane;
    };
    for (const Case c : {Case{2, 3}, Case{60, 4}}) {
        SCOPED_TRACE(c.heldFrames);
        PutOnLane(2);
        engine.input().pressKey(engine::Key::Right);
        frames(1);
        engine.input().releaseKey(engine::Key::Right);
        // With the frame of the first press this makes 7 frames, about 0.12 s at 60 frames a
        // second.
        frames(6);
        ASSERT_FALSE(Car().IsOnLane());
        engine.input().pressKey(engine::Key::Right);
        frames(c.heldFrames);
        engine.input().releaseKey(engine::Key::Right);
        Seconds(3);
        EXPECT_EQ(Car().CurrentLane(), c.lane);
        EXPECT_NEAR(Body().position().x, LaneX(c.lane), 0.1f);
    }
}

TEST_F(Lanes, HeldKeysSendTheirPressOnceAndTheirReleaseWhenLetGo) {
    engine.input().pressKey(engine::Key::Left);
    engine.input().pressKey(engine::Key::Right);
    frames(3);
    engine.input().releaseKey(engine::Key::Left);
    frames(1);
    // Three frames with both keys down give one press each. The right key is still held at the
    // end, so no RightUp appears.
    EXPECT_EQ(Heard().order, (std::vector<std::string>{"LeftDown", "RightDown", "LeftUp"}));
}

TEST_F(Lanes, TheKeysStopOnPauseAndOnTheCarsDeathAndOpenOnResume) {
    PlayerInputs& inputs = *Car().getComponent<PlayerInputs>();
    EXPECT_FALSE(inputs.InputsStopped());
    engine::broadcast(level->gameObject(), "OnPause");
    engine.input().pressKey(engine::Key::Left);
    frames(1);
    // Released while still paused, so that the press after the resume is a new one.
    engine.input().releaseKey(engine::Key::Left);
    frames(1);
    EXPECT_TRUE(Heard().order.empty());
    engine::broadcast(level->gameObject(), "OnResume");
    engine.input().pressKey(engine::Key::Left);
    frames(1);
    // The tap made during the pause is lost, not kept and sent later.
    EXPECT_EQ(Heard().order, std::vector<std::string>{"LeftDown"});
    Send("OnDead");
    EXPECT_TRUE(inputs.InputsStopped());
}

// On the endless track the lanes spread over the width of the road piece under the car.
TEST_F(CarTest, TheLanesSpreadOverTheWidthOfTheRoadPieceUnderTheCar) {
    // Added to the template before the race starts, so that the racing car has the component when
    // it is read below.
    defaultCar->addComponent<NeverendingPlayer>();
    auto& piece = engine.createObject("Piece").addComponent<Token>();
    piece.width = 19;
    StartRacing();
    Car().getComponent<NeverendingPlayer>()->lastToken = &piece;
    engine::send(Car().gameObject(), "OnRightInputDown");
    // No step runs between press and release, yet the press still counts as one lane.
    engine::send(Car().gameObject(), "OnRightInputUp");
    Seconds(2);
    EXPECT_EQ(Car().CurrentLane(), 3);
    // Half the width times 0.37 is the distance between lanes: 0.5 x 19 x 0.37 = 3.515 m, one lane
    // right of the middle.
    EXPECT_NEAR(Body().position().x, 0.5f * 19 * 0.37f, 0.1f);
}

// In the tutorial's free drive each key release is a tap for it: enough of both show its first
// popup, which then takes the keys although they are stopped.
TEST_F(Lanes, TheTutorialCountsTheKeysReleasesAndItsPopupTakesThemWhileTheyAreStopped) {
    tutorial->SetTutorialActive(true);
    tutorial->Initialize();
    auto tap = [&](engine::Key key) {
        engine.input().pressKey(key);
        engine.input().releaseKey(key);
        frames(1);
    };
    // The number of taps needed is left open: the loop stops at the popup, and the limit of ten
    // rounds lets the assertion below fail if none shows.
    for (int i = 0; i < 10 && !tutorial->IsTutorialOnScreen(); ++i) {
        tap(engine::Key::Left);
        tap(engine::Key::Right);
    }
    ASSERT_TRUE(tutorial->IsTutorialOnScreen());
    Send("OnDead");  // stops the keys
    // Drops the messages of the taps that brought the popup up, so that only the next tap is
    // compared.
    Heard().order.clear();
    tap(engine::Key::Left);
    EXPECT_EQ(Heard().order, (std::vector<std::string>{"LeftDown", "LeftUp"}));
}

// Uses a bare engine instead of the fixture, whose setup has already started the race. The key
// pressed before OnStartRunning must reach nobody.
TEST(PlayerInputsAlone, AreStoppedUntilTheCarStartsRunning) {
    engine::Engine engine;
    auto& car = engine.createObject("Car");
    auto& inputs = car.addComponent<PlayerInputs>();
    auto& listener = car.addComponent<car_testing::CarListener>();
    engine.input().pressKey(engine::Key::Right);
    engine.step(1.0 / 60);
    EXPECT_TRUE(listener.order.empty());
    engine::send(car, "OnStartRunning");
    EXPECT_FALSE(inputs.InputsStopped());
    EXPECT_EQ(PlayerInputs::Instance(), &inputs);
}

}  // namespace
