#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "content/drive/RoadDrive.h"
#include "content/environments/EnvironmentScenes.h"
#include "game/audio/DurvantSounds.h"
#include "game/run/AdditionalPoolElements.h"
#include "game/run/AmbientController.h"
#include "game/run/NeverendingBlock.h"
#include "game/run/NeverendingTrackModified.h"
#include "platform/engine/Engine.h"

namespace {

using Ambient = NeverendingTrackModified::AmbientName;

struct Location {
    Environments environment;
    const char* suffix;
    Ambient firstAmbient;
};
void PrintTo(const Location& location, std::ostream* out) { *out << location.suffix; }

constexpr Location kLocations[] = {
    {Environments::Europe, "eu", Ambient::BEACH},
    {Environments::NY, "ny", Ambient::NY_BRIDGE},
    {Environments::USA, "us", Ambient::US_CANYON},
    {Environments::Asia, "as", Ambient::AS_OLDCITY},
};

class EnvironmentScenesTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Location> {
protected:
    EnvironmentScenesTest() { RegisterEnvironmentScenes(); }
};

TEST_P(EnvironmentScenesTest, TheSceneHoldsItsRootPoolKindsTrackAndStages) {
    const Location& location = GetParam();
    const std::string scene = std::string("scene_") + location.suffix;
    DurvantSounds& sounds = engine.createObject("Sounds").addComponent<DurvantSounds>();
    ASSERT_TRUE(engine.loadSceneNow(scene, engine::LoadMode::Additive));
    engine::GameObject* root = engine.findObject(std::string("Root_") + location.suffix);
    ASSERT_NE(root, nullptr);
    auto* items = root->transform().find("AdditionalItems");
    ASSERT_NE(items, nullptr);
    // The three guard-rail pieces everywhere, and the road works in New York.
    const auto& pools = items->gameObject().getComponent<AdditionalPoolElements>()->additionalPoolList;
    const bool roadWorks = location.environment == Environments::NY;
    EXPECT_EQ(pools.size(), roadWorks ? 4u : 3u);
    EXPECT_EQ(std::any_of(pools.begin(), pools.end(),
                          [](const auto& kind) { return kind.objType == DurvantObjectsPool::ObjectType::RoadWork; }),
              roadWorks);
    auto* trackObject = root->transform().find("Track");
    ASSERT_NE(trackObject, nullptr);
    auto& track = *trackObject->gameObject().getComponent<NeverendingTrackModified>();
    const auto& stages = *trackObject->gameObject().getComponent<AmbientController>();
    EXPECT_FALSE(stages.ambientConfigurationList.empty());
    // The stages hand the sound player the environment's own music when they wake.
    ASSERT_NE(sounds.ingameMusic, nullptr);
    EXPECT_EQ(sounds.ingameMusic, stages.ingameMusic);
    EXPECT_EQ(sounds.ingameMusic->name(), std::string("music_") + location.suffix);

    ASSERT_EQ(track.ambientsBlockList.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const auto& ambient = track.ambientsBlockList[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(ambient.ambientId), static_cast<int>(location.firstAmbient) + i);
        // Every difficulty finds a block, and relax stretches find one too.
        for (int difficulty = 0; difficulty <= 100; ++difficulty) {
            bool covered = false;
            for (const auto& block : ambient.blocks) covered = covered || block->IsDifficultyInRange(difficulty);
            EXPECT_TRUE(covered) << "ambient " << i << " difficulty " << difficulty;
        }
        bool relaxes = false;
        for (const auto& block : ambient.blocks) relaxes = relaxes || !block->excludeFromRelax;
        EXPECT_TRUE(relaxes) << "ambient " << i;
        EXPECT_EQ(static_cast<bool>(ambient.firstAmbientBlock), static_cast<bool>(ambient.lastAmbientBlock));
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, EnvironmentScenesTest, ::testing::ValuesIn(kLocations),
                         [](const auto& info) { return std::string(info.param.suffix); });

class DriveTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Location> {
protected:
    DriveTest() { RegisterEnvironmentScenes(); }
};

// The plain car drives the environment with the road always under it, through its ambients, and
// once every block has its copies nothing more is created.
TEST_P(DriveTest, TheRoadGoesOnWithoutGapsOrGrowth) {
    RoadDrive drive(engine, 7);
    ASSERT_TRUE(drive.Load(GetParam().environment));
    drive.Start();
    const DriveReport report = drive.Drive(4000, 1500);
    EXPECT_GE(report.metres, 4000);
    EXPECT_EQ(report.gaps, 0);
    EXPECT_EQ(report.mostObjects, report.objectsAtWarmup);
    EXPECT_GE(report.ambients.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Environments, DriveTest, ::testing::ValuesIn(kLocations),
                         [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
