/*
 * Checks that the environment component finds the object tagged as gameplay managers, or warns
 * without it, and that its asphalt and wrong-direction answers fit its settings. Frames are run
 * before the lookup is checked.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "game/run/DurvantEnvironment.h"

namespace {

using DurvantEnvironmentTest = testing_support::EngineTest;

TEST_F(DurvantEnvironmentTest, FindsTheGameplayManagersAndPicksTheAsphaltOfItsEnvironment) {
    auto& managers = engine.createObject("GameplayManagers");
    managers.setTag("GameplayManagers");
    auto& environment = managers.addComponent<DurvantEnvironment>();
    frames(1);
    EXPECT_EQ(environment.gameplayManagers(), &managers);

    EXPECT_EQ(environment.currentEnvironment, Environments::Europe);
    EXPECT_EQ(environment.currentTrafficDirection, TrafficDirectionConfiguration::AllForward);
    EXPECT_EQ(environment.CurrentAsphalt(), nullptr);  // no materials given
    // Four materials are given so that Asia, which takes index 3, has one to return. With None
    // selected the answer is null even though the list is filled.
    for (int i = 0; i < 4; ++i) environment.asphaltMaterials.push_back(std::make_shared<engine::render::Material>());
    environment.currentEnvironment = Environments::Asia;
    EXPECT_EQ(environment.CurrentAsphalt(), environment.asphaltMaterials[3]);
    EXPECT_TRUE(environment.IsInWrongDirection(4));
    EXPECT_FALSE(environment.IsInWrongDirection(2));
    environment.currentEnvironment = Environments::None;
    EXPECT_EQ(environment.CurrentAsphalt(), nullptr);
}

TEST_F(DurvantEnvironmentTest, WarnsWithoutTheTaggedObject) {
    // The capture has to exist before the component's first frame, in which the warning is
    // expected.
    testing_support::LogCapture log;
    engine.createObject("alone").addComponent<DurvantEnvironment>();
    frames(1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "GameplayManagers"));
}

}  // namespace
