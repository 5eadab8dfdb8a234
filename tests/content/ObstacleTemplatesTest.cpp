/*
 * Builds the pool kinds for road works and guard rails under an empty parent object and checks the
 * prefabs they hold. No race is booted: the fixture supplies only the engine, the materials and
 * that parent, and the tests read the components and settings the prefabs were given.
 */
#include <gtest/gtest.h>

#include <set>

#include "EngineFixture.h"
#include "content/environments/Materials.h"
#include "content/obstacles/ObstacleTemplates.h"
#include "game/run/GuardRailBehaviour.h"
#include "game/traffic/RoadWorkBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

class ObstacleTemplatesTest : public testing_support::EngineTest {
protected:
    Materials materials;
    engine::GameObject& templates = engine.createObject("Templates");
};

// Road works come as three pieces of rising weight; each is a trigger the car drives into.
TEST_F(ObstacleTemplatesTest, RoadWorksAreAConeABarrierAndAHeavyBarrierEachATrigger) {
    const auto kinds = RoadWorkPoolKinds(templates.transform(), materials);
    // Stops the test here if the count is wrong, as kinds[0] is read next.
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].objType, ObjectType::RoadWork);
    // A set, so two pieces with the same damage level would leave fewer than three entries.
    std::set<RoadWorkBehaviour::DamageLevel> levels;
    for (const auto& piece : kinds[0].obj_Prefab) {
        const auto* behaviour = piece->getComponent<RoadWorkBehaviour>();
        ASSERT_NE(behaviour, nullptr);
        levels.insert(behaviour->damageLevel);
        const auto* trigger = piece->getComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_FALSE(piece->activeSelf());
    }
    EXPECT_EQ(levels.size(), 3u);
}

TEST_F(ObstacleTemplatesTest, TheGuardRailHasItsThreePiecesEachReturningToItsOwnPool) {
    const auto kinds = GuardRailPoolKinds(templates.transform(), materials, {0.4f, 0.3f, 0.2f});
    // The loop below uses the same index for expected, which has three entries.
    ASSERT_EQ(kinds.size(), 3u);
    const ObjectType expected[] = {ObjectType::StartGuardRail, ObjectType::CentralGuardRail, ObjectType::EndGuardRail};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(kinds[i].objType, expected[i]);
        // The piece's own type must equal the type of the kind that holds it.
        EXPECT_EQ(kinds[i].obj_Prefab[0]->getComponent<GuardRailBehaviour>()->guardrailType, expected[i]);
        EXPECT_NE(kinds[i].obj_Prefab[0]->transform().find("Mud"), nullptr);
    }
}

}  // namespace
