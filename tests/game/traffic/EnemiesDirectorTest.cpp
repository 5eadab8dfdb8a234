#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "ScriptedRandom.h"
#include "core/MersenneRandomGenerator.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;
using EnemyData = DurvantEnemiesManager::EnemyData;

// Stands in for the spawn manager: notes each request with the run distance it came at, and ends
// a police group at once so that the next event may come.
class BadGuyRequests : public engine::Component {
public:
    static void describe(auto& c) { c.message("ActivateBadGuy", &BadGuyRequests::ActivateBadGuy); }

    struct Request {
        EnemyData data;
        float distance = 0;
    };
    const PlayerKinematics* car = nullptr;
    std::vector<Request> requests;

    int Count(ObjectType type) const {
        int count = 0;
        for (const Request& request : requests) count += request.data.type == type ? 1 : 0;
        return count;
    }

private:
    void ActivateBadGuy(EnemyData data) {
        requests.push_back({data, car->Distance()});
        for (int i = 0; i < data.quantity; ++i) engine::send(gameObject(), "OnEndPoliceCar");
    }
};

class EnemiesDirectorTest : public testing_support::EngineTest {
protected:
    static constexpr float kMetresPerFrame = 10;
    static constexpr double kFrame = 0.02;  // 500 m/s, one physics step a frame

    void SetUp() override {
        engine.createObject("Time").addComponent<TimeManager>();
        auto& loaderObject = engine.createObject("DataLoader");
        loaderObject.setActive(false);
        auto& loader = loaderObject.addComponent<DurvantDataLoader>();
        loader.configuration = *engine::readTextAsset("config.xml");
        loader.localization = *engine::readTextAsset("translations.xml");
        loaderObject.setActive(true);

        auto& carObject = engine.createObject("Player");
        carObject.setTag("Player");
        carObject.addComponent<engine::BoxCollider>();
        carObject.addComponent<engine::Rigidbody>().setKinematic(true);
        car = &carObject.addComponent<PlayerKinematics>();

        managers.setTag("GameplayManagers");
        managers.setActive(false);
        managers.addComponent<DurvantEnvironment>();
        enemies = &managers.addComponent<DurvantEnemiesManager>();
        gameplay = &managers.addComponent<DurvantGameplay>();
        requests = &managers.addComponent<BadGuyRequests>();
        requests->car = car;
        managers.setActive(true);
        frames(1);
    }

    // A new run: the director rolls it, then the race starts.
    void StartRun() {
        MoveCar(0);
        requests->requests.clear();
        engine::send(managers, "OnStartGame");
        engine::send(managers, "RaceStarted");
    }

    void Drive(float metres) {
        for (float driven = 0; driven < metres; driven += kMetresPerFrame) {
            MoveCar(car->Distance() + kMetresPerFrame);
            gameplay->SetGameplayTime(60);
            frames(1, kFrame);
        }
    }

    // The car's run distance follows its body.
    void MoveCar(float distance) {
        car->PlayerRigidbody()->setPosition({0, 0, distance});
        car->SetDistance(distance);
    }

    // Where the helicopter was due: its request comes after the announcement's delay.
    static float HelicopterDue(float requestedAt) {
        return requestedAt - DurvantEnemiesManager::kHelicopterDelay * kMetresPerFrame / static_cast<float>(kFrame);
    }

    engine::PhysicsWorld physics{engine};
    engine::GameObject& managers = engine.createObject("GameplayManagers");
    PlayerKinematics* car = nullptr;
    DurvantEnemiesManager* enemies = nullptr;
    DurvantGameplay* gameplay = nullptr;
    BadGuyRequests* requests = nullptr;
};

// Every draw at its lowest: police configuration "one" with a count of one, helicopter
// configuration "one", the distances at the range minimums. Rolling the distance takes the one
// event the count allowed, so when it is due the run's police end instead; with no police event
// pending the helicopter then waits again and again.
TEST_F(EnemiesDirectorTest, ARunWhosePoliceCountRollsOneShowsNoPoliceAndItsHelicopterKeepsWaiting) {
    enemies->SetRandom(std::make_unique<ScriptedRandom>());
    enemies->spawnPolicePercentage = 100;
    StartRun();
    EXPECT_EQ(enemies->policeCount, 0);
    EXPECT_FLOAT_EQ(enemies->nextPoliceDistance, 800);
    EXPECT_FLOAT_EQ(enemies->nextHelicopterDistance, 3000);
    Drive(20000);
    EXPECT_EQ(requests->Count(ObjectType::Police), 0);
    EXPECT_EQ(enemies->nextPoliceDistance, -1);
    EXPECT_EQ(requests->Count(ObjectType::Helicopter), 0);
    EXPECT_GT(enemies->nextHelicopterDistance, 20000);  // put off by half a range at each due frame
}

struct NoPoliceCase {
    const char* name;
    float helicopterMultiplier;
    bool visitsCome;
};

// With no police in the run a due helicopter is put off each time, unless an on-air mission
// (multiplier below 1) wants it.
TEST_F(EnemiesDirectorTest, WithoutPoliceHelicopterVisitsComeOnlyForAnOnAirMission) {
    const NoPoliceCase cases[] = {{"no mission", 1.0f, false}, {"on-air mission", 0.8f, true}};
    for (const NoPoliceCase& c : cases) {
        SCOPED_TRACE(c.name);
        enemies->SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(7));
        enemies->spawnPolicePercentage = 0;
        enemies->helicopterMultiplier = c.helicopterMultiplier;
        StartRun();
        const int visits = enemies->helicopterConfigurationIndex;
        Drive(60000);
        EXPECT_EQ(requests->Count(ObjectType::Police), 0);
        EXPECT_EQ(requests->Count(ObjectType::Helicopter), c.visitsCome ? visits : 0);
    }
}

// Many runs on one seeded generator: each run gets one police event fewer than its rolled count,
// spaced as its configuration says; a helicopter visit is never brought forward.
TEST_F(EnemiesDirectorTest, SeededRunsBringTheRolledEventsAtTheirConfiguredDistances) {
    enemies->SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(2024));
    enemies->spawnPolicePercentage = 100;
    int runsWithPolice = 0;
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE(run);
        StartRun();
        const int policeEvents = enemies->policeCount;  // the rolled count less the event just rolled
        const auto& police = enemies->policeSpawnData[static_cast<std::size_t>(enemies->policeConfigurationIndex - 1)];
        const auto& helicopter =
            enemies->helicopterSpawnData[static_cast<std::size_t>(enemies->helicopterConfigurationIndex - 1)];
        Drive(60000);
        ASSERT_EQ(requests->Count(ObjectType::Police), policeEvents);
        EXPECT_LE(requests->Count(ObjectType::Helicopter), enemies->helicopterConfigurationIndex);
        runsWithPolice += policeEvents > 0 ? 1 : 0;
        float lastPolice = 0, lastHelicopter = 0;
        for (const auto& request : requests->requests) {
            if (request.data.type == ObjectType::Police) {
                EXPECT_GE(request.distance - lastPolice, police.minSpawnDistance - kMetresPerFrame);
                EXPECT_LE(request.distance - lastPolice, police.maxSpawnDistance + 2 * kMetresPerFrame);
                lastPolice = request.distance;
            } else {
                const float due = HelicopterDue(request.distance);
                EXPECT_GE(due - lastHelicopter, helicopter.minSpawnDistance - 2 * kMetresPerFrame);
                lastHelicopter = due;
            }
        }
    }
    EXPECT_GT(runsWithPolice, 0);
    EXPECT_LT(runsWithPolice, 8);
}

TEST_F(EnemiesDirectorTest, AHelicopterDueNearAPoliceEventWaitsUnlessAMissionWantsIt) {
    enemies->SetRandom(std::make_unique<ScriptedRandom>());
    enemies->spawnPolicePercentage = 0;
    StartRun();
    enemies->nextPoliceDistance = 3200;  // within 500 m of the helicopter at 3000
    Drive(3050);
    EXPECT_EQ(requests->Count(ObjectType::Helicopter), 0);
    EXPECT_GT(enemies->nextHelicopterDistance, 3000 + 3000 / 2 - kMetresPerFrame);  // put off by half a range

    StartRun();
    enemies->nextPoliceDistance = 3200;
    enemies->helicopterMultiplier = 0.8f;  // an on-air mission
    Drive(4500);
    EXPECT_EQ(requests->Count(ObjectType::Helicopter), 1);
}

TEST_F(EnemiesDirectorTest, APoliceEventWhileAGroupIsActiveIsLost) {
    enemies->SetRandom(std::make_unique<ScriptedRandom>());
    enemies->spawnPolicePercentage = 100;
    StartRun();
    enemies->policeCount = 1;  // a second event is left, so the one due at 800 m is asked for
    enemies->policeAlreadyActive = 1;  // a car of an earlier group is still out
    enemies->nextHelicopterDistance = -1;
    Drive(1000);
    EXPECT_EQ(requests->Count(ObjectType::Police), 0);
    EXPECT_GT(enemies->nextPoliceDistance, 1000);  // moved on, not put off
    enemies->policeAlreadyActive = 0;
    Drive(1000);
    EXPECT_EQ(requests->Count(ObjectType::Police), 0);  // the count is spent: the lost event was the last
}

}  // namespace
