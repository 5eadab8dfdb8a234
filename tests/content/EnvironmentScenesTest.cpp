#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "content/drive/RoadDrive.h"
#include "content/environments/BlockBuilder.h"
#include "content/environments/EnvironmentScenes.h"
#include "content/environments/Scenery.h"
#include "game/audio/DurvantSounds.h"
#include "game/run/AdditionalPoolElements.h"
#include "game/run/AmbientController.h"
#include "game/run/NeverendingBlock.h"
#include "game/run/NeverendingTrackModified.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/render/Lightmaps.h"
#include "platform/render/MeshRenderer.h"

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

// Every block, tunnels and bridges included, keeps the space the chase camera moves through free:
// over the road from the final view's side offsets up to the highest shake, under the clear height.
TEST_P(EnvironmentScenesTest, NoBlockPutsSceneryWhereTheChaseCameraRides) {
    const Location& location = GetParam();
    ASSERT_TRUE(engine.loadSceneNow(std::string("scene_") + location.suffix, engine::LoadMode::Additive));
    auto* track = engine.findObject(std::string("Root_") + location.suffix)->transform().find("Track");
    ASSERT_NE(track, nullptr);
    const engine::Aabb cameraSpace{{-7.0f, 4.5f, -1000.0f}, {7.0f, BlockBuilder::kClearHeight - 0.01f, 1000.0f}};
    auto overlaps = [](const engine::Aabb& a, const engine::Aabb& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y && a.min.z < b.max.z &&
               b.min.z < a.max.z;
    };
    int blocks = 0, tunnels = 0;
    for (const auto& ambient : track->gameObject().getComponent<NeverendingTrackModified>()->ambientsBlockList) {
        std::vector<NeverendingBlock*> all;
        for (const auto& block : ambient.blocks) all.push_back(block.get());
        for (auto* gateway : {ambient.firstAmbientBlock.get(), ambient.lastAmbientBlock.get()})
            if (gateway) all.push_back(gateway);
        for (NeverendingBlock* block : all) {
            ++blocks;
            const std::string name = block->gameObject().name();
            tunnels += name.find("TUNNEL") != std::string::npos ? 1 : 0;
            // Triangle by triangle: a joined mesh covers many boxes across the road.
            for (auto* renderer : block->gameObject().getComponentsInChildren<engine::render::MeshRenderer>(true)) {
                const engine::Mat4& toWorld = renderer->transform().localToWorldMatrix();
                const auto& vertices = renderer->mesh()->vertices();
                const auto& indices = renderer->mesh()->indices();
                for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                    const engine::Vec3 a = toWorld.transformPoint(vertices[indices[i]].position);
                    engine::Aabb box{a, a};
                    for (std::size_t k = 1; k < 3; ++k) {
                        const engine::Vec3 p = toWorld.transformPoint(vertices[indices[i + k]].position);
                        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
                        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
                    }
                    EXPECT_FALSE(overlaps(box, cameraSpace))
                        << name << ": " << renderer->gameObject().name() << " from (" << box.min.x << ", " << box.min.y
                        << ", " << box.min.z << ") to (" << box.max.x << ", " << box.max.y << ", " << box.max.z << ")";
                }
            }
        }
    }
    EXPECT_GE(blocks, 16);
    EXPECT_EQ(tunnels, 6);  // the tunnel ambient's four blocks, its opening and its closing
}

// Where the traffic of a lane runs toward the car, the road's arrows there point at the car; in
// the other lanes they point ahead. Locations without such lanes paint no arrows. The scene's
// blocks keep the arrows' places (their boxes are joined into the block's meshes); a block built
// here shows which way their heads point.
TEST_P(EnvironmentScenesTest, LaneArrowsPointTheWayTheLanesTrafficRuns) {
    const Location& location = GetParam();
    ASSERT_TRUE(engine.loadSceneNow(std::string("scene_") + location.suffix, engine::LoadMode::Additive));
    auto* track = engine.findObject(std::string("Root_") + location.suffix)->transform().find("Track");
    ASSERT_NE(track, nullptr);
    const auto& block = track->gameObject().getComponent<NeverendingTrackModified>()->ambientsBlockList[0].blocks[0];
    auto laneOf = [](const engine::Transform& arrow) {
        return static_cast<int>(std::lround(arrow.localPosition().x / (PlayerKinematics::kLaneHalfWidth * 0.37f))) + 2;
    };
    std::map<int, int> tipSides;  // lane: +1 tips ahead, -1 toward the car
    for (int i = 0; i < block->transform().childCount(); ++i) {
        const engine::Transform& arrow = *block->transform().child(i);
        const std::string& name = arrow.gameObject().name();
        if (name.starts_with("LaneArrow")) tipSides[laneOf(arrow)] = name == "LaneArrowOncoming" ? -1 : 1;
    }
    const bool twoWays = location.environment == Environments::USA || location.environment == Environments::Asia;
    EXPECT_EQ(tipSides.size(), twoWays ? 5u : 0u);
    for (const auto& [lane, side] : tipSides)
        EXPECT_EQ(side, IsInWrongDirection(location.environment, lane) ? -1 : 1) << "lane " << lane;

    auto& holder = engine.createObject("Holder");
    holder.setActive(false);
    Materials materials;
    BlockBuilder built(holder.transform(), "Arrows", 80, materials);
    AddLaneArrows(built, location.environment, engine::render::Color::white());
    for (int i = 0; i < built.Root().transform().childCount(); ++i) {
        const engine::Transform& arrow = *built.Root().transform().child(i);
        const std::string& name = arrow.gameObject().name();
        if (!name.starts_with("LaneArrow")) continue;
        ASSERT_EQ(arrow.childCount(), 3);
        const float tip = arrow.child(1)->localPosition().z;  // a head arm lies toward the tip
        EXPECT_EQ(name == "LaneArrowOncoming", tip < 0) << name;
        EXPECT_EQ(tip < 0, IsInWrongDirection(location.environment, laneOf(arrow))) << name;
    }
}

// Every ambient brings a daylight map and the tunnel also a dim one for its inside, road and walls;
// the scene's list holds them all, each ambient's from its offset.
TEST_P(EnvironmentScenesTest, TunnelsAreDrawnInTheirOwnDimmerLight) {
    const Location& location = GetParam();
    ASSERT_TRUE(engine.loadSceneNow(std::string("scene_") + location.suffix, engine::LoadMode::Additive));
    auto* track = engine.findObject(std::string("Root_") + location.suffix)->transform().find("Track");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(engine::render::Lightmaps::all().size(), 3u + 4u);
    auto light = [](int index) {
        const engine::render::Texture* map = engine::render::Lightmaps::at(index);
        return map ? map->image().rgba[0] : 0;
    };
    int tunnelWalls = 0;
    for (const auto& ambient : track->gameObject().getComponent<NeverendingTrackModified>()->ambientsBlockList) {
        const int offset = ambient.LightmapsOffset();
        EXPECT_EQ(light(offset), 255) << "daylight";
        if (NeverendingTrackModified::AmbientNameText(ambient.ambientId).find("TUNNEL") == std::string::npos) continue;
        EXPECT_LT(light(offset + 1), 160) << "the tunnel's inside";
        for (auto* renderer : ambient.blocks[0]->gameObject().getComponentsInChildren<engine::render::MeshRenderer>(true))
            if (const std::string& name = renderer->gameObject().name();
                name == "Box" || name == "Asphalt" || (name == "Merged" && renderer->sharedMaterial()->lit)) {
                EXPECT_EQ(renderer->lightmapIndex, 1) << name;  // the template's own list
                // A joined mesh stands for its boxes.
                tunnelWalls += name == "Merged" ? static_cast<int>(renderer->mesh()->vertices().size() /
                                                                   engine::render::Mesh::box()->vertices().size())
                                                : 1;
            }
    }
    EXPECT_GT(tunnelWalls, 6);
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
