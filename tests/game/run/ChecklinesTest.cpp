/*
 * Drives objects past gates and through zones in a small level and checks which messages reach
 * them. A test places gates or zones and movers under one level root, then Begin adds the manager
 * and initializes the root. From there MoveTo shifts a mover and runs one frame, and what the
 * manager reports ends up in the mover's Passages component, where the test reads it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "core/level/LevelObject.h"
#include "core/level/LevelRoot.h"
#include "core/level/MovableLevelObject.h"
#include "game/run/Checkline.h"
#include "game/run/ChecklinesManager.h"
#include "game/run/Checkpoint.h"
#include "game/run/CheckpointsManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Hears what the managers report to a moving object.
class Passages : public engine::Component {
public:
    // Binds the message names to the private handlers; a name that differs from what the managers
    // send would leave the records empty.
    static void describe(auto& c) {
        c.message("OnCheckline", &Passages::OnCheckline);
        c.message("OnCheckpointEnter", &Passages::OnEnter);
        c.message("OnCheckpointExit", &Passages::OnExit);
    }
    // One entry for each reported crossing in order of arrival, true for front, so a test compares
    // both number and direction at once.
    std::vector<bool> crossings;  // front or back
    int entered = 0, exited = 0;

private:
    void OnCheckline(ChecklinesManager::Message message) { crossings.push_back(message.front); }
    void OnEnter(Checkpoint*) { ++entered; }
    void OnExit(Checkpoint*) { ++exited; }
};

class ChecklinesTest : public testing_support::EngineTest {
protected:
    ChecklinesTest() {
        level = &engine.createObject("Level");
        root = &level->addComponent<LevelRoot>();
        root->worldBoundsMin = {-100, -10, -100};
        root->worldBoundsMax = {100, 10, 100};
        managers = &engine.createObject("Gates", &level->transform());
    }
    // The default mask of -1 has each bit set and so matches whatever layer a mover is on.
    Checkline& Gate(float width, int mask = -1) {
        auto& object = engine.createObject("Gate", &managers->transform());
        object.addComponent<LevelObject>();
        auto& gate = object.addComponent<Checkline>();
        gate.width = width;
        gate.layersMask = mask;
        return gate;
    }
    Checkpoint& Zone(Checkpoint::Type type, float radius) {
        auto& object = engine.createObject("Zone", &managers->transform());
        object.addComponent<LevelObject>();
        auto& zone = object.addComponent<Checkpoint>();
        zone.type = type;
        zone.radius = radius;
        return zone;
    }
    // The size scales the box mesh, which decides whether the mover reaches into a zone's cube;
    // the layers are matched against a gate's mask.
    Passages& Mover(engine::Vec3 at, float size = 1, int layers = 1) {
        auto& object = engine.createObject("Car", &level->transform());
        object.transform().setPosition(at);
        object.transform().setLocalScale({size, size, size});
        object.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box());
        object.addComponent<MovableLevelObject>("", layers);
        return object.addComponent<Passages>();
    }
    void MoveTo(Passages& mover, engine::Vec3 at) {
        mover.transform().setPosition(at);
        frames(1);
    }
    // Called once gates and movers are in place and before the first MoveTo, so that the frame run
    // here sees the movers at their starting positions.
    template <class Manager>
    void Begin() {
        managers->addComponent<Manager>();
        root->Initialize();
        frames(1);
    }

    engine::GameObject* level = nullptr;
    LevelRoot* root = nullptr;
    engine::GameObject* managers = nullptr;
};

TEST_F(ChecklinesTest, CrossingAGateWithinItsWidthIsReportedWithItsDirection) {
    // A width of 4 reaches 2 to either side of the centre, so the mover at x 1.5 crosses the gate
    // and the one at 2.5 goes past it.
    Gate(4);
    Passages& inside = Mover({1.5f, 0, -1});
    Passages& outside = Mover({2.5f, 0, -1});
    Begin<ChecklinesManager>();
    MoveTo(inside, {1.5f, 0, 1});
    MoveTo(outside, {2.5f, 0, 1});
    EXPECT_EQ(inside.crossings, (std::vector<bool>{true}));
    EXPECT_TRUE(outside.crossings.empty());
    MoveTo(inside, {1.5f, 0, -1});
    EXPECT_EQ(inside.crossings, (std::vector<bool>{true, false}));
}

TEST_F(ChecklinesTest, StoppingOnTheGateCountsAsCrossingIt) {
    Gate(4);
    Passages& car = Mover({0, 0, -1});
    Begin<ChecklinesManager>();
    MoveTo(car, {0, 0, 0});
    // Standing still on the line adds nothing. Three moves therefore give two entries: front on
    // arrival at z 0, back on leaving to -0.5.
    MoveTo(car, {0, 0, 0});
    MoveTo(car, {0, 0, -0.5f});
    EXPECT_EQ(car.crossings, (std::vector<bool>{true, false}));
}

TEST_F(ChecklinesTest, ObjectsOfOtherLayersPassUnseen) {
    // Mask 0b10 and layer 0b01 share no bit, so the same move that counts elsewhere is not
    // reported.
    Gate(4, 0b10);
    Passages& car = Mover({0, 0, -1}, 1, 0b01);
    Begin<ChecklinesManager>();
    MoveTo(car, {0, 0, 1});
    EXPECT_TRUE(car.crossings.empty());
}

TEST_F(ChecklinesTest, ZonesMeasureFromTheirCentreOrTheirAxis) {
    Checkpoint& sphere = Zone(Checkpoint::Type::Spherical, 2);
    Checkpoint& cylinder = Zone(Checkpoint::Type::Cylindrical, 2);
    // The distance from the centre is the root of 1.5² + 1.5², about 2.12 and beyond 2. For the
    // cylinder one of the two offsets runs along the axis and drops out, which leaves 1.5.
    EXPECT_GT(sphere.DistanceOf({1.5f, 1.5f, 0}), 2);
    EXPECT_LE(cylinder.DistanceOf({1.5f, 1.5f, 0}), 2);
}

TEST_F(ChecklinesTest, ObjectsEnteringAndLeavingAZoneAreReported) {
    Zone(Checkpoint::Type::Spherical, 3);
    // Scale 4 keeps the box reaching into the zone's cube even at z 3.2, where the centre is just
    // past the radius of 3 and the exit is due.
    Passages& car = Mover({0, 0, -5}, 4);
    Begin<CheckpointsManager>();
    MoveTo(car, {0, 0, 0});
    EXPECT_EQ(car.entered, 1);
    MoveTo(car, {0, 0, 3.2f});
    EXPECT_EQ(car.exited, 1);
}

// Only objects whose box reaches into the zone's cube (side: the radius) are tested at all.
TEST_F(ChecklinesTest, AZoneTestsOnlyObjectsReachingIntoItsBox) {
    // With side 3 the cube ends at z 1.5, well short of the small car's box around z 2.5.
    Zone(Checkpoint::Type::Spherical, 3);
    Passages& car = Mover({0, 0, -5}, 0.5f);
    Begin<CheckpointsManager>();
    MoveTo(car, {0, 0, 2.5f});  // within the radius, but its box stays outside the zone's cube
    EXPECT_EQ(car.entered, 0);
}

}  // namespace
