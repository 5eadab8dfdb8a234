#include <algorithm>

#include "VehicleFixture.h"
#include "core/TimeManager.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/Token.h"
#include "game/vehicle/PlayerDrive.h"
#include "platform/physics/Collision.h"

namespace {

class PlayerDriveTest : public testing_support::VehicleTest {
protected:
    PlayerDriveTest() {
        engine.createObject("Time").addComponent<TimeManager>();
        // The driver steps the car model alone, without its springs: kept off the floor here.
        auto& object = car({0, 0.85f, 0}, false);
        object.getComponent<engine::Rigidbody>()->setUseGravity(false);
        model = object.getComponent<VehiclePhysicsSimple>();
        drive = &object.addComponent<PlayerDrive>();
    }

    float masterTime() const { return TimeManager::Instance()->MasterSource()->TotalTime(); }

    VehiclePhysicsSimple* model = nullptr;
    PlayerDrive* drive = nullptr;
};

TEST_F(PlayerDriveTest, SpeedsUpExceptJustAfterACollision) {
    EXPECT_NE(model->Body(), nullptr);  // reset when the driver woke
    steps(50);
    EXPECT_NEAR(drive->LinearVelocity(), 6.0f, 0.01f);  // 6 m/s per second
    EXPECT_GT(model->CurrentSpeed(), 0.0f);            // it drives the car model itself

    drive->onCollisionEnter(engine::Collision{});
    EXPECT_EQ(drive->LinearVelocity(), 10.0f);
    EXPECT_FLOAT_EQ(drive->LastCollisionTime(), masterTime());
    steps(95);
    EXPECT_EQ(drive->LinearVelocity(), 10.0f);  // under 2 s of master time since
    steps(10);
    EXPECT_GT(drive->LinearVelocity(), 10.0f);
    steps(500);
    EXPECT_FLOAT_EQ(drive->LinearVelocity(), drive->maxLinearVelocity);

    engine::send(drive->gameObject(), "OnDead");
    EXPECT_TRUE(drive->PlayerIsDead());
    EXPECT_FLOAT_EQ(drive->LinearVelocity(), 0.7f * drive->maxLinearVelocity);
}

TEST_F(PlayerDriveTest, AnswersTheRunsMessages) {
    auto& player = drive->gameObject();
    steps(5);
    engine::send(player, "OnLeftInputDown");
    EXPECT_TRUE(drive->TurnLeft());
    EXPECT_EQ(drive->LastInputTime(), -1.0f);  // before the acceleration starts
    engine::send(player, "OnAccelerationStarted");
    engine::send(player, "OnRightInputDown");
    EXPECT_FLOAT_EQ(drive->LastInputTime(), masterTime());
    engine::send(player, "ChangeLaneRequest", 0.5f);
    EXPECT_EQ(drive->WantedTrasversal(), 0.5f);
    engine::send(player, "OnGameover");
    EXPECT_FALSE(drive->TurnLeft());
    EXPECT_FALSE(drive->TurnRight());

    engine::send(player, "OnNotifyHit", PlayerDrive::CollisionTypes::enemyCrash);
    EXPECT_TRUE(drive->IsHit());
    EXPECT_EQ(drive->LastCollisionType(), PlayerDrive::CollisionTypes::enemyCrash);
    engine::send(player, "OnEndHit");
    EXPECT_FALSE(drive->IsHit());
    engine::send(player, "OnReachedTeleport");
    EXPECT_TRUE(drive->HasReached());

    engine::send(player, "OnExitGame");
    EXPECT_EQ(drive->LinearVelocity(), 0.0f);
    EXPECT_FALSE(drive->AccelerationStarted());
    engine::send(player, "OnReset");
    EXPECT_FALSE(drive->HasReached());
    EXPECT_EQ(drive->LastCollisionTime(), -1.0f);
}

// On a piece 10 m wide the lanes lie 1.85 m apart; a held side takes one lane at a time, each
// once the car is on the last one, and the edge lane is the last.
TEST_F(PlayerDriveTest, KeepsItsLaneOnTheTrackPieceAndStepsOneLaneAtATimeToAHeldSide) {
    auto& piece = engine.createObject("Piece").addComponent<Token>();
    piece.width = 10;
    drive->gameObject().addComponent<NeverendingPlayer>().lastToken = &piece;
    engine::Rigidbody& body = *model->Body();
    const auto x = [&] { return body.position().x; };

    steps(10);
    EXPECT_EQ(drive->CurrentLane(), 2);
    EXPECT_NEAR(x(), 0, PlayerDrive::kOnLane);

    engine::send(drive->gameObject(), "OnRightInputDown");
    steps(1);
    EXPECT_EQ(drive->CurrentLane(), 3);
    EXPECT_EQ(drive->PrevLane(), 2);
    engine::send(drive->gameObject(), "OnRightInputUp");
    float fastest = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        fastest = std::max(fastest, drive->LatSpeed());
        EXPECT_LE(x(), 1.85f + 0.001f) << "past the lane at step " << i;
    }
    EXPECT_NEAR(fastest, drive->maxLateralVelocity, 0.01f);
    EXPECT_NEAR(x(), 1.85f, PlayerDrive::kOnLane);
    EXPECT_EQ(drive->CurrentLane(), 3);  // released: no further step
    EXPECT_NEAR(drive->LatSpeed(), 0, 0.01f);

    // Held to the right: lane 4, then the edge holds it.
    engine::send(drive->gameObject(), "OnRightInputDown");
    steps(150);
    EXPECT_EQ(drive->CurrentLane(), 4);
    EXPECT_NEAR(x(), 3.7f, PlayerDrive::kOnLane);
    engine::send(drive->gameObject(), "OnRightInputUp");

    // Held to the left from the edge: lanes 3, 2, 1 and 0 in turn.
    engine::send(drive->gameObject(), "OnLeftInputDown");
    steps(300);
    EXPECT_EQ(drive->CurrentLane(), 0);
    EXPECT_NEAR(x(), -3.7f, PlayerDrive::kOnLane);
    engine::send(drive->gameObject(), "OnReset");
    EXPECT_EQ(drive->CurrentLane(), 2);
}

// Without a track piece the driver leaves the car's sideways motion to the car model.
TEST_F(PlayerDriveTest, OffTheTrackItKeepsNoLane) {
    drive->gameObject().addComponent<NeverendingPlayer>();
    model->Body()->setPosition({2, 0.85f, 0});
    engine::send(drive->gameObject(), "OnRightInputDown");
    steps(20);
    EXPECT_EQ(drive->CurrentLane(), 2);
    EXPECT_EQ(drive->LatSpeed(), 0);
}

}  // namespace
