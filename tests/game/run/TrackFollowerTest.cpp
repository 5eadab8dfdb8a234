/*
 * Checks how NeverendingPlayer follows a car over a running track: which piece and block hold it,
 * how far it has come and which messages it causes. The fixture starts a road of equal 50 m blocks
 * before each test body, with counters already listening on the car and the camera. Tests then
 * move the car, let a frame pass so that the follower catches up, and read its state.
 */
#include <gtest/gtest.h>

#include "TrackFixture.h"

namespace {

using Ambient = NeverendingTrackModified::AmbientName;

// Counts messages by name; it sits on both the car and the camera so the two can be compared.
class Counter : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnBlockChanged", &Counter::OnBlockChanged);
        c.message("OnStartRunning", &Counter::OnStartRunning);
        c.message("OnEndRunning", &Counter::OnEndRunning);
    }
    int blocks = 0, starts = 0, ends = 0;

private:
    void OnBlockChanged() { ++blocks; }
    void OnStartRunning() { ++starts; }
    void OnEndRunning() { ++ends; }
};

class TrackFollowerTest : public road_testing::TrackTest {
protected:
    TrackFollowerTest() {
        // Both counters are added before Start, or they would miss the messages sent at the start.
        counter = &car->addComponent<Counter>();
        camera = &engine.createObject("Camera");
        camera->setTag("MainCamera");
        cameraCounter = &camera->addComponent<Counter>();
        // Blocks of ten 5 m pieces.
        auto& block = Block({.name = "Block", .length = 50, .pieces = 10});
        track = &Track({Ambient(Ambient::BEACH, {&block})}, 150);
        Start(*track);
    }
    // Goes in steps while the next one ends short of z, then sets the car exactly on z at x = 0.
    // From 0.5 to 30 it passes 10.5 and 20.5.
    void DriveTo(float z, float step = 10) {
        while (car->transform().position().z + step < z) Drive(step, step);
        car->transform().setPosition({0, 0, z});
        frames(1);
    }

    Counter* counter = nullptr;
    engine::GameObject* camera = nullptr;
    Counter* cameraCounter = nullptr;
    NeverendingTrackModified* track = nullptr;
};

TEST_F(TrackFollowerTest, StartingTellsTheCarAndTheCamera) {
    EXPECT_EQ(counter->starts, 1);
    // Entering the first block counts as a change, so later counts start from 1.
    EXPECT_EQ(counter->blocks, 1);
    EXPECT_EQ(cameraCounter->starts, 1);
    EXPECT_EQ(cameraCounter->blocks, 1);
    EXPECT_EQ(follower->ActiveBlock(), track->FirstBranch()->head);
    engine::send(track->gameObject(), "OnGameover");
    EXPECT_EQ(counter->ends, 1);
    EXPECT_EQ(cameraCounter->ends, 1);
    EXPECT_FALSE(car->activeSelf());  // parked until the next run
    EXPECT_EQ(follower->TrackPos(), 0);
    EXPECT_EQ(follower->ActiveBranch(), nullptr);
}

TEST_F(TrackFollowerTest, ACarPastSeveralPiecesInOneFrameEndsOnThePieceHoldingIt) {
    frames(1);
    car->transform().setPosition({3, 0, 37});  // seven pieces on in one frame
    frames(1);
    // Pieces are 5 m long: 37 / 5 = 7.4, so index 7 and 0.4 along it. Sideways 3 of the 10 m to
    // the edge gives 0.3.
    EXPECT_EQ(follower->LastTokenIndex(), 7);
    EXPECT_NEAR(follower->TokenLongitudinal(), 0.4f, 1e-4f);
    EXPECT_NEAR(follower->TokenTrasversal(), 0.3f, 1e-4f);
    EXPECT_NEAR(follower->TrackPos(), 37, 1e-4f);
    EXPECT_NEAR(follower->TokenPosition().x, 3, 1e-4f);
    EXPECT_NEAR(follower->TokenTangent().z, 1, 1e-5f);
    car->transform().setPosition({0, 0, 123});  // across two blocks
    frames(1);
    // One from the start, then one each for the blocks at 50 and 100, although the car never
    // stopped in the second.
    EXPECT_EQ(counter->blocks, 3);
    EXPECT_NEAR(follower->TrackPos(), 123, 1e-3f);
    EXPECT_NEAR(follower->BlockWorld().position().z, 100, 1e-4f);
}

TEST_F(TrackFollowerTest, DifficultyRisesEveryTwentyMetresUpToHundred) {
    // Ascending, because DriveTo only steps forwards. 400 / 20 = 20, while 2600 / 20 = 130 is held
    // at 100.
    const std::pair<float, int> table[] = {{10, 0}, {30, 2}, {400, 20}, {1990, 100}, {2010, 100}, {2600, 100}};
    // 10 m: 0.5 rounds to 0; 30 m: 1.5 rounds to 2; 1990 m: 99.5 rounds to 100 (halves to even).
    for (auto [metres, difficulty] : table) {
        DriveTo(metres);
        EXPECT_EQ(follower->GetDifficultyValue(), difficulty) << metres << " m";
    }
}

TEST_F(TrackFollowerTest, MetresCountFromTheRaceStartAndStopWhenTheCarDies) {
    DriveTo(100);
    // Sets the zero mark of the race at 100 m, so 250 m on the track reads as 150.
    engine::send(*car, "OnTutorialEnd");
    DriveTo(250);
    EXPECT_NEAR(follower->SessionMeters(), 150, 1e-3f);
    EXPECT_NEAR(follower->Meters(), 150, 1e-3f);
    engine::send(*car, "OnDie");
    EXPECT_TRUE(follower->IsDied());
    // The car still moves after its death: the track position goes on to 300 while the metres stay
    // at 150.
    DriveTo(300);
    EXPECT_NEAR(follower->SessionMeters(), 150, 1e-3f);
    EXPECT_NEAR(follower->TrackPos(), 300, 1e-3f);
}

// A new car's follower started in the middle of a run finds the car among the pieces still on the road.
TEST_F(TrackFollowerTest, AFollowerStartedLateBeginsAtTheOldestPieceKept) {
    // Far enough for the road behind to be dropped, and dropped indices hold no piece, so a search
    // from index 0 would find nothing.
    DriveTo(500);
    auto& other = engine.createObject("Other");
    other.transform().setPosition({0, 0, 505});
    auto& second = other.addComponent<NeverendingPlayer>();
    // Started directly, without the track's start message, on a branch already in use by the first
    // follower.
    second.StartRunning(track->FirstBranch());
    frames(1);
    EXPECT_NEAR(second.TrackPos(), 505, 1e-3f);
}

}  // namespace
