/*
 * Checks the states of a police car, its turn within a group, hits by the player's car, lane
 * changes and the director's count. Cars are brought into a state by CarIn, and both cars are put
 * back in position before a step, so the chosen distance decides what happens and not the
 * simulated driving. TurnLog sits on the managers object and hears the same messages as the spawn
 * manager there. PoliceGroupTest adds a pool and lets the spawn manager place three cars itself.
 * Random draws are scripted, which makes lane choices repeatable.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "EngineFixture.h"
#include "ScriptedRandom.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/traffic/SpawnableObjectType.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using EnemyState = PoliceBehaviour::EnemyState;
using EnterStyle = PoliceBehaviour::EnterStyle;

// Notes the turns handed on (beside the spawn manager that passes them) and the destructions.
class TurnLog : public engine::Component {
public:
    // Messages arrive by these names, so they have to match the sent text letter for letter, odd
    // spelling included.
    static void describe(auto& c) {
        c.message("ActivateNextPoliceCar", &TurnLog::ActivateNextPoliceCar);
        c.message("OnDestroyspecificCar", &TurnLog::OnDestroyspecificCar);
    }
    // Turns are listed in order of arrival and never cleared, so a test counts them over its whole
    // run.
    std::vector<int> handedOn;
    std::vector<int> destroyed;

private:
    void ActivateNextPoliceCar(int turn) { handedOn.push_back(turn); }
    void OnDestroyspecificCar(int id) { destroyed.push_back(id); }
};

class PoliceCarTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine.createObject("Time").addComponent<TimeManager>();
        auto& loaderObject = engine.createObject("DataLoader");
        // The loader is activated only after both texts are set, so it starts with its data
        // present.
        loaderObject.setActive(false);
        auto& loader = loaderObject.addComponent<DurvantDataLoader>();
        loader.configuration = *engine::readTextAsset("config.xml");
        loader.localization = *engine::readTextAsset("translations.xml");
        loaderObject.setActive(true);

        auto& carObject = engine.createObject("Player");
        carObject.setTag("Player");
        carObject.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        // Hits and forces do not move a kinematic body, so contact with a police car leaves the
        // player's car where the test put it.
        carObject.addComponent<engine::Rigidbody>().setKinematic(true);
        car = &carObject.addComponent<PlayerKinematics>();

        managers.setTag("GameplayManagers");
        // The managers are activated together, after the time, the data and the player's car
        // exist, so none starts while another is still to be added.
        managers.setActive(false);
        managers.addComponent<DurvantEnvironment>();
        spawner = &managers.addComponent<DurvantSpawnManager>();
        // Integer draws give their lower bound and float draws give 0.
        spawner->SetRandom(std::make_unique<ScriptedRandom>());
        enemies = &managers.addComponent<DurvantEnemiesManager>();
        gameplay = &managers.addComponent<DurvantGameplay>();
        turns = &managers.addComponent<TurnLog>();
        managers.setActive(true);
        frames(1, 0.02);
    }

    // Style and turn are set before Initialize because the style decides the car's speed there.
    // The car comes back in the Approaching state, with no frame run yet.
    PoliceBehaviour& PoliceCar(EnterStyle style, int turn) {
        auto& object = engine.createObject("police");
        object.setActive(false);
        object.addComponent<engine::BoxCollider>(engine::Vec3{1.9f, 1.4f, 4.6f});
        object.addComponent<engine::Rigidbody>().setUseGravity(false);
        object.addComponent<OpponentKinematics>().SetCurrentLane(1);
        auto& police = object.addComponent<PoliceBehaviour>();
        police.enterStyle = style;
        police.SetMyTurn(turn);
        object.setActive(true);
        police.Initialize(true);
        return police;
    }

    // The player's car stands at z = 0 at 30 m/s, which keeps a stop from ending at once.
    void Place(PoliceBehaviour& police, float ahead) {
        // With the player at z = 0 the police car's z is the distance itself: 45 is 45 m ahead,
        // -35 is 35 m behind. Both bodies are set each time because a step moves them.
        car->PlayerRigidbody()->setPosition({});
        car->PlayerRigidbody()->setVelocity({0, 0, 30});
        police.getComponent<engine::Rigidbody>()->setPosition({OpponentKinematics::LaneX(1), 0, ahead});
    }
    // The distance holds at the start of the step; at 30 m/s a car covers 0.6 m in its 0.02 s.
    void Step(PoliceBehaviour& police, float ahead) {
        Place(police, ahead);
        frames(1, 0.02);
    }

    // Brings a new car into the state through its ordinary course.
    PoliceBehaviour& CarIn(EnemyState state, EnterStyle style, int turn) {
        // The states are reached one after another: a car for CanBeDestroyed is activated at 45 m,
        // goes away in the first step and is finished by a second step at 210 m. WaitingMyTurn
        // needs a car from behind with a turn above 0, since the first turn goes straight to
        // KeepDistance.
        PoliceBehaviour& police = PoliceCar(style, turn);
        if (state == EnemyState::Approaching) return police;
        if (state == EnemyState::WaitingMyTurn) {
            Step(police, police.keepDistance - 10);
            return police;
        }
        // Set before ActivatePolice, which loads the running timer from it. 100 s outlasts the
        // steps of a test, 0 is used up in the first step.
        police.lifeTime = state == EnemyState::KeepDistance ? 100.0f : 0.0f;
        Place(police, 45);
        police.ActivatePolice();
        if (state == EnemyState::KeepDistance) return police;
        Step(police, 45);  // the turn runs out
        if (state == EnemyState::CanBeDestroyed) Step(police, 210);
        return police;
    }

    // A member, so the physics world exists before SetUp adds the first collider.
    engine::PhysicsWorld physics{engine};
    engine::GameObject& managers = engine.createObject("GameplayManagers");
    // Set in SetUp; the components belong to the engine's objects, not to the test.
    PlayerKinematics* car = nullptr;
    DurvantSpawnManager* spawner = nullptr;
    DurvantEnemiesManager* enemies = nullptr;
    DurvantGameplay* gameplay = nullptr;
    TurnLog* turns = nullptr;
};

// One row of the table: the state a car starts in, what happens during a single step or
// activation, and the state it must have afterwards.
struct Transition {
    const char* name;
    EnemyState from;
    EnterStyle style;
    // Counted from 0, the car that takes its place without waiting.
    int turn;
    float ahead;  // metres ahead of the player during the step
    bool turbo, stopping, activate;  // what happens: the player's turbo or stop, an "ActivatePolice"
    EnemyState to;
};

TEST_F(PoliceCarTest, StateMachineTransitions) {
    using S = EnemyState;
    const auto front = EnterStyle::FromFront, behind = EnterStyle::FromBehind;
    // Neighbouring rows often differ in one value. At 35 m from behind, turn 0 goes to
    // KeepDistance and turn 1 to WaitingMyTurn.
    const Transition cases[] = {
        {"from ahead, player still far", S::Approaching, front, 0, 100, false, false, false, S::Approaching},
        {"from ahead, player within keep distance", S::Approaching, front, 0, 30, false, false, false, S::KeepDistance},
        {"from ahead, already behind the player", S::Approaching, front, 0, -10, false, false, false, S::Approaching},
        {"from behind, first turn reaches its point", S::Approaching, behind, 0, 35, false, false, false, S::KeepDistance},
        {"from behind, a later turn waits", S::Approaching, behind, 1, 35, false, false, false, S::WaitingMyTurn},
        {"a turbo while approaching sends it away", S::Approaching, behind, 0, -20, true, false, false, S::GoAway},
        {"from behind, never ahead, far behind", S::Approaching, behind, 0, -35, false, false, false, S::Approaching},
        {"the player stops", S::KeepDistance, front, 0, 30, false, true, false, S::GoAway},
        {"holding far ahead of the range", S::KeepDistance, front, 0, 260, false, false, false, S::CanBeDestroyed},
        {"a waiting car gets its turn", S::WaitingMyTurn, behind, 1, 30, false, false, true, S::KeepDistance},
        {"a waiting car and the player stopping", S::WaitingMyTurn, behind, 1, 30, false, true, false, S::GoAway},
        {"gone far ahead", S::GoAway, behind, 0, 210, false, false, false, S::CanBeDestroyed},
        {"dropped behind", S::GoAway, behind, 0, -35, false, false, false, S::CanBeDestroyed},
        {"a finished car stays finished when the player stops", S::CanBeDestroyed, behind, 0, 100, false, true, false,
         S::CanBeDestroyed},
        {"a finished car is not started again", S::CanBeDestroyed, behind, 0, 100, false, false, true, S::CanBeDestroyed},
        {"a holding car is not restarted", S::KeepDistance, behind, 0, 30, false, false, true, S::KeepDistance},
    };
    for (const Transition& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row may have left the player stopping, which would send the new car away
        // before it reached its starting state.
        car->SetPlayerIsStopping(false);
        PoliceBehaviour& police = CarIn(c.from, c.style, c.turn);
        ASSERT_EQ(police.State(), c.from);
        // Sent after CarIn for the same reason: a turbo during the approach already ends it.
        if (c.turbo) engine::send(car->gameObject(), "OnTurboActive", true);
        car->SetPlayerIsStopping(c.stopping);
        // No frame runs in this branch, so the state seen below is the work of ActivatePolice
        // alone.
        if (c.activate) {
            Place(police, c.ahead);
            police.ActivatePolice();
        } else {
            Step(police, c.ahead);
        }
        EXPECT_EQ(police.State(), c.to);
        if (c.turbo) engine::send(car->gameObject(), "OnTurboActive", false);
        // Each row has a car of its own; the frame after the destruction lets it go before the
        // next one is made.
        engine::destroy(police.gameObject());
        frames(1, 0.02);
    }
}

TEST_F(PoliceCarTest, ACarFromBehindHandsItsTurnOnOnceAndLeavesTheDirectorOnce) {
    // The director counts three although the test builds two cars; the 2 expected at the end shows
    // that one car left, and left once.
    enemies->policeAlreadyActive = 3;
    PoliceBehaviour& police = CarIn(EnemyState::KeepDistance, EnterStyle::FromBehind, 1);
    Step(police, 45);
    const float lifeLeft = police.LifeTimer();
    police.lifeTime = 0;
    police.ActivatePolice();  // already holding: its turn goes on as it was
    EXPECT_EQ(police.LifeTimer(), lifeLeft);
    // The running timer was loaded with 100 s, so the life time of 0 set above does not end this
    // turn.
    Step(police, 45);
    EXPECT_EQ(police.State(), EnemyState::KeepDistance);
    EXPECT_TRUE(turns->handedOn.empty());
    // The turn ends when its life time is up.
    PoliceBehaviour& next = CarIn(EnemyState::GoAway, EnterStyle::FromBehind, 2);
    // The one step inside CarIn ended the turn. The number handed on is the car's own, 2; the
    // receiver works out whose turn follows.
    ASSERT_EQ(turns->handedOn.size(), 1u);
    EXPECT_EQ(turns->handedOn[0], 2);
    for (int step = 0; step < 20; ++step) Step(next, -40);  // out of range, step after step
    EXPECT_EQ(next.State(), EnemyState::CanBeDestroyed);
    EXPECT_EQ(turns->handedOn.size(), 1u);
    // Sent twice on purpose: the second message must neither hand on a turn nor lower the count
    // again.
    engine::send(next.gameObject(), "DectivatePolice");  // the spawn manager removes it
    engine::send(next.gameObject(), "DectivatePolice");
    EXPECT_EQ(turns->handedOn.size(), 1u);
    EXPECT_EQ(enemies->policeAlreadyActive, 2);
}

TEST_F(PoliceCarTest, OnlyASideHitByThePlayerDestroysIt) {
    // What counts is how far the contact normal points sideways: an x of 1 or -0.95 destroys the
    // car, while 0 or 0.5 leaves it whole.
    const std::pair<engine::Vec3, bool> cases[] = {{{1, 0, 0}, true}, {{-0.95f, 0, 0.3f}, true}, {{0, 0, 1}, false},
                                                   {{0.5f, 0, -0.86f}, false}};
    for (const auto& [normal, destroyed] : cases) {
        // Set anew for each case, as a destroyed car takes it down to 0.
        enemies->policeAlreadyActive = 1;
        PoliceBehaviour& police = CarIn(EnemyState::KeepDistance, EnterStyle::FromFront, 0);
        // The collision is made by hand and passed straight to the handler. Its contacts only
        // refer to this local point, which has to outlive both calls.
        engine::ContactPoint point;
        point.normal = normal;
        engine::Collision collision;
        collision.collider = car->getComponent<engine::Collider>();
        collision.contacts = std::span<const engine::ContactPoint>(&point, 1);
        turns->destroyed.clear();
        police.onCollisionEnter(collision);
        police.onCollisionEnter(collision);  // a second touch of the wreck pays and reports nothing more
        EXPECT_EQ(police.getComponent<OpponentKinematics>()->IsExploded(), destroyed);
        EXPECT_EQ(enemies->policeAlreadyActive, destroyed ? 0 : 1);
        // Two touches, yet at most one id in the list.
        EXPECT_EQ(turns->destroyed, destroyed ? std::vector<int>{OpponentKinematics::kPoliceVehicleId} : std::vector<int>{});
        engine::destroy(police.gameObject());
        frames(1, 0.02);
    }
}

// In a turbo the player's car is a trigger: the traffic car explodes first, and the police car
// still ends its turn and leaves the director's count.
TEST_F(PoliceCarTest, DrivenThroughInATurboItIsDestroyedWithItsOwnHandling) {
    enemies->policeAlreadyActive = 1;
    PoliceBehaviour& police = CarIn(EnemyState::KeepDistance, EnterStyle::FromFront, 0);
    // Switched after CarIn, so the police car is already holding its place when the player becomes
    // a trigger.
    car->getComponent<engine::Collider>()->setTrigger(true);
    // CarIn left the police car at this very spot, so the two boxes overlap in the next step.
    car->PlayerRigidbody()->setPosition({OpponentKinematics::LaneX(1), 0, 45});
    for (int step = 0; step < 5 && !police.getComponent<OpponentKinematics>()->IsExploded(); ++step) frames(1, 0.02);
    EXPECT_TRUE(police.getComponent<OpponentKinematics>()->IsExploded());
    EXPECT_EQ(police.State(), EnemyState::Approaching);
    EXPECT_EQ(enemies->policeAlreadyActive, 0);
    frames(5, 0.02);
    EXPECT_EQ(police.State(), EnemyState::Approaching);  // the wreck starts no turn of its own
}

// Something just ahead in its lane: the car steps to the lower side first (the draw is 0),
// never for another police car.
TEST_F(PoliceCarTest, ItStepsAsideForTrafficJustAheadButNotForAnotherPoliceCar) {
    for (const bool policeAhead : {false, true}) {
        SCOPED_TRACE(policeAhead ? "police ahead" : "traffic ahead");
        PoliceBehaviour& police = CarIn(EnemyState::KeepDistance, EnterStyle::FromFront, 0);
        auto& blocker = engine.createObject("blocker");
        // The box is 1 m deep, so its near face is at 49.9. The police car at 45 reaches to 47.3
        // with half its 4.6 m length, which leaves a gap of 2.6 m.
        blocker.transform().setPosition({OpponentKinematics::LaneX(1), 0.5f, 45 + 3.4f + 2});
        blocker.addComponent<engine::BoxCollider>(engine::Vec3{2, 2, 1});
        if (policeAhead) blocker.addComponent<PoliceBehaviour>().behaviour = DurvantObjectsPool::ObjectType::RoadBlock;
        frames(1, 0.02);  // the blocker joins the physics world
        // The frame before moved the police car, so it is put back at 45 for the step that counts.
        Step(police, 45);
        EXPECT_EQ(police.getComponent<OpponentKinematics>()->CurrentLane(), policeAhead ? 1 : 0);
        EXPECT_EQ(police.IsChangingLane(), !policeAhead);
        engine::destroy(blocker);
        engine::destroy(police.gameObject());
        frames(1, 0.02);
    }
}

TEST_F(PoliceCarTest, ThePoliceSetsTheTrafficCarsSpeedAndItsPoolResetRestoresIt) {
    PoliceBehaviour& police = PoliceCar(EnterStyle::FromFront, 0);
    auto& traffic = *police.getComponent<OpponentKinematics>();
    EXPECT_EQ(traffic.maxSpeed, 140);
    EXPECT_TRUE(traffic.IsBadGuy());
    EXPECT_TRUE(gameplay->IsBadGuyActive());
    police.enterStyle = EnterStyle::FromBehind;
    // The style is read here, so the change takes effect only now. The 140 still in place from the
    // first call is the speed the reset brings back.
    police.Initialize(true);
    EXPECT_EQ(traffic.maxSpeed, 380);
    engine::send(police.gameObject(), "OnResetVehicle");
    EXPECT_EQ(traffic.maxSpeed, 140);  // as it was when last initialised
    EXPECT_FALSE(gameplay->IsBadGuyActive());
}

// A group placed by the spawn manager from its pool of police cars.
class PoliceGroupTest : public PoliceCarTest {
protected:
    void SetUp() override {
        PoliceCarTest::SetUp();
        auto& templates = engine.createObject("Templates");
        templates.setActive(false);
        auto& original = engine.createObject("PoliceCar", &templates.transform());
        original.addComponent<engine::BoxCollider>(engine::Vec3{1.9f, 1.4f, 4.6f});
        original.addComponent<engine::Rigidbody>().setUseGravity(false);
        original.addComponent<OpponentKinematics>();
        original.addComponent<PoliceBehaviour>();
        pool = &managers.addComponent<DurvantObjectsPool>();
        DurvantObjectsPool::PoolData police;
        police.objType = DurvantObjectsPool::ObjectType::Police;
        police.obj_Prefab.emplace_back(&original);
        // As many cars as the group below asks for.
        police.quantity = 3;
        pool->poolList = {police};
        pool->AddNewItems({});
        frames(1, 0.02);
        // The group is ordered by a direct message, so the director's count is set by hand to
        // match it.
        enemies->policeAlreadyActive = 3;
        engine::send(managers, "ActivateBadGuy",
                     DurvantEnemiesManager::EnemyData{DurvantObjectsPool::ObjectType::Police, EnterStyle::FromBehind, 3});
    }

    // Keeps the active opponents that are placed at this moment, in the spawn manager's order. The
    // group tests rely on that order, and on the pool holding nothing but police cars.
    std::vector<PoliceBehaviour*> Group() const {
        std::vector<PoliceBehaviour*> cars;
        for (const auto& entry : spawner->ActiveOpponents())
            if (spawner->IsPlacedNow(entry)) cars.push_back(entry.object->getComponent<PoliceBehaviour>());
        return cars;
    }

    DurvantObjectsPool* pool = nullptr;
};

TEST_F(PoliceGroupTest, AGroupFromBehindStartsBehindInTurnsAndStaysOnTheRoadWhileItApproaches) {
    const auto cars = Group();
    ASSERT_EQ(cars.size(), 3u);
    // In placing order: the first car starts at -10 with turn 2 and will hold 50 m ahead, the
    // second at -50 with turn 1 and 30 m, the last at -90 with turn 0 and 20 m.
    const float keep[] = {50, 30, 20};
    for (int a = 0; a < 3; ++a) {
        const PoliceBehaviour& police = *cars[static_cast<std::size_t>(a)];
        EXPECT_EQ(police.MyTurn(), 2 - a);
        EXPECT_EQ(police.keepDistance, keep[a]);
        EXPECT_EQ(police.State(), EnemyState::Approaching);
        EXPECT_NEAR(police.transform().position().z, -10.0f - 40.0f * static_cast<float>(a), 1.0f);
        // Coming from behind in the player's own lane, a car would run into the player.
        EXPECT_NE(police.getComponent<OpponentKinematics>()->CurrentLane(), car->CurrentLane());
    }
    frames(10, 0.02);
    EXPECT_EQ(Group().size(), 3u);  // more than 30 m behind, yet on their way
}

TEST_F(PoliceGroupTest, AHandOverStartsTheNeighbouringTurnsOnly) {
    // Only placed, with no step run, so the message below is what changes the states.
    for (PoliceBehaviour* police : Group()) Place(*police, 10);
    // Turn 1 hands over: turns 0 and 2 start, and the car with turn 1 itself stays as it was.
    engine::send(managers, "ActivateNextPoliceCar", 1);
    for (PoliceBehaviour* police : Group())
        EXPECT_EQ(police->State(), police->MyTurn() == 1 ? EnemyState::Approaching : EnemyState::KeepDistance);
}

// A save-me clears the police from the road: the director must not go on counting them.
TEST_F(PoliceGroupTest, PoliceClearedFromTheRoadLeaveTheDirectorsCount) {
    engine::send(managers, "PlayerIsResurrected");
    EXPECT_TRUE(Group().empty());
    EXPECT_FALSE(enemies->isPoliceActive());
}

}  // namespace
