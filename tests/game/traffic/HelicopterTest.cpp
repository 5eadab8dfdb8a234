/*
 * Flies a helicopter through entering, following and leaving, on top of the running race that the
 * shared fixture sets up. The flight and the light with its disc are two components of one object,
 * and the tests read their states side by side: the light aims while the helicopter follows and is
 * inactive once it leaves. Waiting goes through RunUntil, which keeps the race alive while frames
 * pass. The first test follows one whole visit, the second restarts the helicopter for each reason
 * that cuts a visit short.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../run/RunWorld.h"
#include "game/traffic/HelicopterAreaBehaviour.h"
#include "game/traffic/HelicopterBehaviour.h"
#include "game/traffic/HelicopterTargetBehaviour.h"
#include "game/traffic/OpponentKinematics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using run_testing::RunTest;
using State = HelicopterBehaviour::State;

class HelicopterTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        StartRace();
        enemies->nextPoliceDistance = enemies->nextHelicopterDistance = -1;  // the test sends its own
        MoveGateTo(1e6f);  // a checkpoint would end a stop

        // Objects under an inactive parent are inactive in the scene themselves, so this disc
        // serves as a template and takes no part in the race.
        auto& templates = engine.createObject("Templates");
        templates.setActive(false);
        auto& disc = engine.createObject("Target", &templates.transform());
        disc.addComponent<engine::BoxCollider>(engine::Vec3{1.2f, 2, 1.6f}).setTrigger(true);
        auto& discBody = disc.addComponent<engine::Rigidbody>();
        discBody.setUseGravity(false);
        discBody.setKinematic(true);
        disc.addComponent<HelicopterTargetBehaviour>();
        auto& look = engine.createObject("Disc", &disc.transform());
        look.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(),
                                                        std::make_shared<engine::render::Material>());

        helicopter = &engine.createObject("Helicopter", &level->Root());
        // Inactive until the cone, the disc and the durations are set, so that the components
        // first run with all of them in place.
        helicopter->setActive(false);
        auto& cone = engine.createObject("Cone", &helicopter->transform());
        cone.setActive(false);
        flight = &helicopter->addComponent<HelicopterBehaviour>();
        flight->followingDuration = 4;
        area = &helicopter->addComponent<HelicopterAreaBehaviour>();
        area->bullseyeTargetPrefab = &disc;
        area->coneRef = &cone;
        area->lightIdleDuration = 1000;  // the disc keeps its lane
        helicopter->setActive(true);
        engine::send(*helicopter, "Initialize", true);
    }

    // Frames with the countdown kept up, until the condition holds.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        // The condition is tested before each frame, so one that already holds costs no time.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !condition(); ++frame) {
            gameplay->SetGameplayTime(60);
            frames(1);
        }
        return condition();
    }
    float CarZ() const { return Car().transform().position().z; }
    // Looks up the child by the name given in SetUp and reads its renderer, so it tells whether
    // the disc is drawn, not whether the target object exists.
    bool DiscShown() const {
        return area->Target()->transform().find("Disc")->gameObject().getComponent<engine::render::Renderer>()->enabled();
    }

    engine::GameObject* helicopter = nullptr;
    HelicopterBehaviour* flight = nullptr;
    HelicopterAreaBehaviour* area = nullptr;
};

TEST_F(HelicopterTest, ItEntersFromBehindFollowsAheadPaysTheCarInItsLightAndLeaves) {
    // No frame has run since "Initialize", so this is the position the helicopter was given at the
    // start.
    const engine::Vec3 start = helicopter->transform().position();
    EXPECT_EQ(flight->CurrentState(), State::Entering);
    EXPECT_FLOAT_EQ(start.x, 0);
    EXPECT_FLOAT_EQ(start.y, flight->helicopterAltitude);
    EXPECT_NEAR(start.z, CarZ() - flight->helicopterDistance, 1.0f);
    // Either lane may be drawn; later checks therefore work from TargetLane().
    EXPECT_TRUE(flight->TargetLane() == 0 || flight->TargetLane() == 4);
    EXPECT_TRUE(gameplay->IsHelicopterActive());

    ASSERT_TRUE(RunUntil([&] { return flight->CurrentState() == State::Following; }, 20));
    frames(1);
    const engine::Vec3 hover = helicopter->transform().position();
    EXPECT_NEAR(hover.x, OpponentKinematics::LaneX(flight->TargetLane()), 0.01f);
    EXPECT_NEAR(hover.y, flight->helicopterAltitude, 0.6f);
    EXPECT_NEAR(hover.z, CarZ() + flight->helicopterDistance, 1.5f);
    EXPECT_EQ(area->CurrentState(), HelicopterAreaBehaviour::State::Aiming);
    EXPECT_TRUE(area->coneRef->activeSelf());
    EXPECT_TRUE(DiscShown());

    // The disc lies in another lane than the car's: the car drives into it.
    int discLane = 0;
    while (std::fabs(OpponentKinematics::LaneX(discLane) - area->AimPos().x) > 0.01f) ++discLane;
    // The loop above turns the disc's x back into a lane number. It relies on the disc lying on a
    // lane centre, to within 0.01.
    EXPECT_NE(discLane, Car().CurrentLane());
    const int coinsBefore = gameplay->CoinsCollected();
    Car().SetCurrentLane(discLane);
    ASSERT_TRUE(RunUntil([&] { return Car().IsOnAir(); }, 3));
    EXPECT_TRUE(area->IsInsideArea());
    // A condition that never holds makes this a plain wait of 90 frames, time for the coins to be
    // paid.
    RunUntil([] { return false; }, 1.5f);
    EXPECT_GT(gameplay->CoinsCollected(), coinsBefore);

    ASSERT_TRUE(RunUntil([&] { return flight->CurrentState() == State::Exiting; }, 5));
    EXPECT_EQ(area->CurrentState(), HelicopterAreaBehaviour::State::Inactive);
    EXPECT_FALSE(DiscShown());
    const float leftAt = helicopter->transform().position().z;
    ASSERT_TRUE(RunUntil([&] { return !helicopter->activeSelf(); }, flight->exitingDuration + 0.5f));
    EXPECT_GT(CarZ(), leftAt);  // it stayed behind
    EXPECT_FALSE(gameplay->IsHelicopterActive());
    EXPECT_EQ(flight->CurrentState(), State::Inactive);
    EXPECT_FLOAT_EQ(helicopter->transform().position().z, 0);
    EXPECT_TRUE(enemies->spawningActive);
}

TEST_F(HelicopterTest, APoliceGroupOrAStoppingCarSendsItAwayOnlyOnceItFollows) {
    // Each entry switches its reason on and off again; a reason left on would also act in the next
    // pass.
    const std::pair<const char*, std::function<void(bool)>> reasons[] = {
        {"police", [&](bool on) { enemies->policeAlreadyActive = on ? 3 : 0; }},
        {"stopping", [&](bool on) { Car().SetPlayerIsStopping(on); }},
    };
    for (const auto& [name, cause] : reasons) {
        SCOPED_TRACE(name);
        helicopter->setActive(true);
        engine::send(*helicopter, "Initialize", true);
        cause(true);
        frames(1);
        EXPECT_EQ(flight->CurrentState(), State::Entering);  // the entry goes on
        ASSERT_TRUE(RunUntil([&] { return flight->CurrentState() != State::Entering; }, 20));
        // Six frames at most, far less than the 4 s of following, so the exit cannot be the
        // ordinary end of the visit.
        RunUntil([&] { return flight->CurrentState() == State::Exiting; }, 0.1f);
        EXPECT_EQ(flight->CurrentState(), State::Exiting);
        EXPECT_EQ(area->CurrentState(), HelicopterAreaBehaviour::State::Inactive);
        cause(false);
        // The next pass activates the helicopter again, so this flight has to be over first.
        ASSERT_TRUE(RunUntil([&] { return !helicopter->activeSelf(); }, flight->exitingDuration + 0.5f));
    }
}

}  // namespace
