#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/online/QxSocialApiManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/traffic/DurvantFBFriendsSpawner.h"
#include "game/traffic/FriendMarkerBehaviour.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using QxSocialApiUtils::ScoreData;

ScoreData Row(const char* id, std::int64_t score, std::int64_t rank) {
    ScoreData row;
    row.Id = id;
    row.Score = score;
    row.Rank = rank;
    return row;
}

class FriendsMarkersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine.createObject("Time").addComponent<TimeManager>();
        auto& loaderObject = engine.createObject("DataLoader");
        loaderObject.setActive(false);
        auto& loader = loaderObject.addComponent<DurvantDataLoader>();
        loader.configuration = *engine::readTextAsset("config.xml");
        loader.localization = *engine::readTextAsset("translations.xml");
        loaderObject.setActive(true);
        social = &engine.createObject("Social").addComponent<QxSocialApiManager>();

        auto& car = engine.createObject("Player");
        car.setTag("Player");
        carBody = &car.addComponent<engine::Rigidbody>();
        carBody->setUseGravity(false);
        carBody->setKinematic(true);
        player = &car.addComponent<PlayerKinematics>();

        auto& managers = engine.createObject("GameplayManagers");
        managers.setTag("GameplayManagers");
        gameplay = &managers.addComponent<DurvantGameplay>();
        spawner = &managers.addComponent<DurvantFBFriendsSpawner>();
        spawner->friendMarkerRef = &MarkerTemplate();
        shared = &engine.createObject("UI").addComponent<UISharedData>();
        frames(1);
        engine::send(managers, "RaceStarted");
    }

    engine::GameObject& MarkerTemplate() {
        auto& marker = engine.createObject("FriendMarker");
        marker.setActive(false);
        marker.addComponent<FriendMarkerBehaviour>();
        auto& sign = engine.createObject("player_sign", &marker.transform());
        engine.createObject("fb_user", &sign.transform()).addComponent<engine::render::SpriteRenderer>();
        return marker;
    }

    // One physics step with the car at this run distance (shown metres are 2/3 of it).
    void StepAt(float metres) {
        carBody->setPosition({0, 0, metres});
        player->SetDistance(metres);
        shared->UpdateSharedData();
        frames(1, 0.02);
    }
    std::vector<float> MarkerZs() const {
        std::vector<float> zs;
        for (const auto& marker : spawner->UsedMarkers())
            if (marker) zs.push_back(marker->transform().position().z);
        return zs;
    }

    engine::PhysicsWorld physics{engine};
    QxSocialApiManager* social = nullptr;
    engine::Rigidbody* carBody = nullptr;
    PlayerKinematics* player = nullptr;
    DurvantGameplay* gameplay = nullptr;
    DurvantFBFriendsSpawner* spawner = nullptr;
    UISharedData* shared = nullptr;
};

// Markers come shortest score first, each once the shown distance is within 200 of it, at most
// one per physics step; the social layer's own list keeps the order it came in.
TEST_F(FriendsMarkersTest, MarkersComeShortestScoreFirstAndTheSharedListKeepsItsOrder) {
    social->SetLastRequestedScores({Row("best", 900, 1), Row("second", 482, 2), Row("third", 480, 3), Row("low", 100, 4)});
    spawner->Initialize();
    const auto& shared = social->LastRequestedScores();
    EXPECT_EQ(shared[0].Id, "best");
    EXPECT_EQ(shared[3].Id, "low");
    ASSERT_EQ(spawner->ReverseOrderedScores().size(), 4u);
    EXPECT_EQ(spawner->ReverseOrderedScores()[0].Id, "low");

    // A score below 200 comes in the run's first step, 300 m ahead of the car.
    StepAt(1);
    ASSERT_EQ(spawner->UsedMarkers().size(), 1u);
    EXPECT_FLOAT_EQ(spawner->UsedMarkers()[0]->transform().position().z, 301);
    // 480 and 482: due once more than 280 and 282 shown metres are driven (2/3 of the run's metres).
    StepAt(420);  // 280 shown: not yet
    EXPECT_EQ(spawner->UsedMarkers().size(), 1u);
    StepAt(425);  // 283 shown: both due, one per step
    ASSERT_EQ(spawner->UsedMarkers().size(), 2u);
    EXPECT_FLOAT_EQ(spawner->UsedMarkers()[1]->transform().position().z, 725);
    StepAt(426);
    EXPECT_EQ(spawner->UsedMarkers().size(), 3u);
    EXPECT_EQ(spawner->NextFriendDistanceIdx(), 3);
    StepAt(1100);  // 733 shown: 900 is due
    EXPECT_EQ(spawner->UsedMarkers().size(), 4u);
    EXPECT_EQ(spawner->NextFriendDistanceIdx(), -1);
    StepAt(2000);
    EXPECT_EQ(spawner->UsedMarkers().size(), 4u);
}

TEST_F(FriendsMarkersTest, WithoutRowsNoMarkerAndEachMarkerShowsTheDefaultPicture) {
    spawner->defaultUserPicture.pixelsPerUnit = 58;  // tells the default picture apart
    spawner->Initialize();
    StepAt(1);
    EXPECT_TRUE(spawner->UsedMarkers().empty());
    EXPECT_EQ(spawner->NextFriendDistanceIdx(), -1);

    social->SetLastRequestedScores({Row("friend", 150, 1)});
    spawner->Initialize();
    StepAt(2);
    ASSERT_EQ(spawner->UsedMarkers().size(), 1u);
    const auto* picture = spawner->UsedMarkers()[0]->transform().find("player_sign/fb_user");
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->gameObject().getComponent<engine::render::SpriteRenderer>()->sprite.pixelsPerUnit, 58);
}

// A marker goes 30 m behind the car; the rest go with DestroyAll, which skips those already gone.
TEST_F(FriendsMarkersTest, AMarkerGoesThirtyMetresBehindTheCarAndDestroyAllTakesTheRest) {
    social->SetLastRequestedScores({Row("near", 100, 2), Row("far", 330, 1)});
    spawner->Initialize();
    StepAt(1);
    StepAt(200);  // 133 shown: the 330 row is due
    ASSERT_EQ(MarkerZs(), (std::vector<float>{301, 500}));
    StepAt(331);
    EXPECT_NE(spawner->UsedMarkers()[0].get(), nullptr);
    StepAt(332);  // 31 m past the first marker
    frames(1, 0.02);
    EXPECT_EQ(spawner->UsedMarkers()[0].get(), nullptr);

    spawner->DestroyAll();
    frames(1, 0.02);
    EXPECT_TRUE(spawner->UsedMarkers().empty());
    EXPECT_EQ(engine.findObject("FriendMarker"), nullptr);
}

}  // namespace
