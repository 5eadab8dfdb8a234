/*
 * Checks the car templates as data and in use. Templates are built directly and compared with the
 * id names, the loaded catalogue and each other, and some are then raced through the run
 * controller with and without their track follower. One test stands apart from the shared run
 * world: it boots the real scenes with its own engine and checks which cars the main scene gives
 * the controller. Several checks rely on car ids being consecutive numbers and on lists keeping
 * the order of those ids.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "../game/run/RunWorld.h"
#include "content/boot/BootScenes.h"
#include "content/cars/CarTemplates.h"
#include "core/LayerNames.h"
#include "game/run/NeverendingPlayer.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerFx.h"
#include "game/vehicle/PlayerGameData.h"
#include "game/vehicle/PlayerInputs.h"
#include "game/vehicle/PlayerSounds.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

class CarTemplates : public run_testing::RunTest {};

TEST_F(CarTemplates, EveryCarIsAnInactiveDrivableTemplateNamedAfterItsId) {
    std::vector<engine::GameObject*> cars = BuildRoadCarTemplates();
    const std::vector<engine::GameObject*> special = BuildSpecialVehicleTemplates();
    ASSERT_EQ(cars.size(), 20u);
    ASSERT_EQ(special.size(), 5u);
    // The special vehicles go after the road cars, so indexes 0 to 19 are still road cars for the
    // id check at the end.
    cars.insert(cars.end(), special.begin(), special.end());
    for (engine::GameObject* car : cars) {
        const PlayerKinematics* kinematics = car->getComponent<PlayerKinematics>();
        ASSERT_NE(kinematics, nullptr);
        SCOPED_TRACE(car->name());
        EXPECT_EQ(car->name(), carIdName(kinematics->carId));
        EXPECT_FALSE(car->activeSelf());
        EXPECT_EQ(car->layer(), LayerNames::NameToLayer("Player"));
        const auto* body = car->getComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->mass(), 100);
        EXPECT_FALSE(body->useGravity());
        const auto* collider = car->getComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_GE(collider->size().x, 1);
        EXPECT_LT(collider->size().x, 3.3f);  // no wider than a lane
        EXPECT_NE(car->getComponent<PlayerDraft>(), nullptr);
        EXPECT_NE(car->getComponent<PlayerInputs>(), nullptr);
        EXPECT_NE(car->getComponent<NeverendingPlayer>(), nullptr);
        EXPECT_NE(car->transform().find("RearSlipstream_pos_1"), nullptr);
        EXPECT_NE(car->transform().find("RearSlipstream_pos_2"), nullptr);
        // Road cars must have game data and special vehicles must not, so the check fails both
        // when it is missing and when it is there without need.
        EXPECT_EQ(car->getComponent<PlayerGameData>() != nullptr, !IsSpecialCar(kinematics->carId));
    }
    // The road cars come in id order without gaps: index 5, for example, must hold the first road
    // car's id plus 5.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(cars[static_cast<std::size_t>(i)]->getComponent<PlayerKinematics>()->carId,
                                           static_cast<CarId>(static_cast<int>(firstRoadCar) + i));
}

TEST_F(CarTemplates, SpecialVehiclesBlinkTheirWholeModelAndHaveTheirEngineSound) {
    for (engine::GameObject* vehicle : BuildSpecialVehicleTemplates()) {
        SCOPED_TRACE(vehicle->name());
        const auto* sounds = vehicle->getComponent<PlayerSounds>();
        ASSERT_NE(sounds, nullptr);
        EXPECT_NE(sounds->engineClip, nullptr);
        auto* fx = vehicle->getComponent<PlayerFx>();
        ASSERT_NE(fx, nullptr);
        // Without this stop an empty list would let both loops below pass without checking a
        // single part.
        ASSERT_FALSE(fx->blinkingParts.empty());
        // Each call flips the parts, even with the same argument: the first switches every
        // renderer off and the second, further down, switches them on again.
        fx->ActivateBlink(false);
        for (const auto& part : fx->blinkingParts)
            EXPECT_FALSE(part.get()->getComponent<engine::render::MeshRenderer>()->enabled());
        fx->ActivateBlink(false);
        for (const auto& part : fx->blinkingParts)
            EXPECT_TRUE(part.get()->getComponent<engine::render::MeshRenderer>()->enabled());
    }
}

TEST_F(CarTemplates, RoadCarsCarryTheirNameKeyAndTheCataloguesUpgradeBounds) {
    const std::vector<engine::GameObject*> cars = BuildRoadCarTemplates();
    for (engine::GameObject* car : cars) {
        const PlayerGameData& data = *car->getComponent<PlayerGameData>();
        const CarId id = car->getComponent<PlayerKinematics>()->carId;
        const PlayerExternalData& catalogue = loader->GetPlayerData(id);
        EXPECT_EQ(data.carName, carIdName(id));
        EXPECT_NE(loader->GetLocaleString(data.carName), data.carName);  // a translated name
        // The ties compare member by member, so both lists must name the eight bounds in the same
        // order. A new bound has to be added to both at the same position.
        EXPECT_EQ(std::tie(data.minAcceleration, data.maxAcceleration, data.minMaxSpeed, data.maxMaxSpeed,
                           data.minResistance, data.maxResistance, data.minTurboSpeed, data.maxTurboSpeed),
                  std::tie(catalogue.minAcceleration, catalogue.maxAcceleration, catalogue.minMaxSpeed,
                           catalogue.maxMaxSpeed, catalogue.minResistance, catalogue.maxResistance,
                           catalogue.minTurboSpeed, catalogue.maxTurboSpeed));
    }
    // A fixed number beside the comparison above, which would also pass if the template and the
    // catalogue were wrong in the same way. Index 5 is the first car after the five European ones.
    EXPECT_EQ(cars[5]->getComponent<PlayerGameData>()->minAcceleration, 7);  // Car_1_american
}

// Each car has a body of its own colour and size.
TEST_F(CarTemplates, EveryCarLooksDifferent) {
    std::vector<engine::GameObject*> cars = BuildRoadCarTemplates();
    const std::vector<engine::GameObject*> special = BuildSpecialVehicleTemplates();
    cars.insert(cars.end(), special.begin(), special.end());
    // Equal entries collapse in a set, so its size matches the number of cars only if no two are
    // the same.
    std::set<std::tuple<float, float, float>> colours;
    // The part count belongs to the key, so two cars with the same box still count as different
    // when one is built from more parts.
    std::set<std::tuple<float, float, float, std::size_t>> shapes;
    for (engine::GameObject* car : cars) {
        const auto parts = car->getComponentsInChildren<engine::render::MeshRenderer>(true);
        // This also guarantees that front() below has an element to return.
        ASSERT_GE(parts.size(), 3u) << car->name();
        const engine::render::Color c = parts.front()->material().color;
        colours.insert({c.r, c.g, c.b});
        const engine::Vec3 size = car->getComponent<engine::BoxCollider>()->size();
        shapes.insert({size.x, size.y, size.z, parts.size()});
    }
    EXPECT_EQ(colours.size(), cars.size());
    EXPECT_EQ(shapes.size(), cars.size());
}

TEST_F(CarTemplates, AnUnknownIdBuildsTheFirstRoadCar) {
    engine::GameObject& car = BuildCarTemplate(CarId::None);
    EXPECT_EQ(car.getComponent<PlayerKinematics>()->carId, CarId::Car_1_europe);
}

// A template raced by the run controller drives its lanes (on this test road without its track follower).
TEST_F(CarTemplates, ARoadCarTemplateRacesAndChangesLanes) {
    engine::GameObject& cab = BuildCarTemplate(CarId::Car_1_american);
    engine.destroyImmediate(*cab.getComponent<NeverendingPlayer>());
    StartRun();
    gameplay->CreatePlayerCarByRef(&cab, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return gameplay->Gameplaystarted(); }, 200));
    ASSERT_EQ(Car().carId, CarId::Car_1_american);
    engine::send(Car().gameObject(), "OnStartRunning");
    // Press and release both happen before the next step, which makes this one short tap.
    engine.input().pressKey(engine::Key::Left);
    engine.input().releaseKey(engine::Key::Left);
    // Six seconds leave time to finish the lane change and to cover more than 30 units of
    // distance, both checked below.
    Seconds(6);
    EXPECT_EQ(Car().CurrentLane(), 1);
    EXPECT_NEAR(Car().transform().position().x, -3.2375f, 0.1f);
    EXPECT_GT(Car().Distance(), 30);
}

// The main scene hands the run controller the content's cars: the default car and the special
// vehicles, and each location's five road cars for the garage.
TEST(MainSceneCars, TheRunControllerRacesTheContentsCarTemplates) {
    // Declared before the engine so that it is destroyed after it; the engine can use the data
    // folder to the very end.
    testing_support::TempDir data;
    engine::setPersistentDataPath(data.path());
    engine::installSettings(nullptr);
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
    // The scenes must be registered before the boot scene can be loaded by its name.
    RegisterBootScenes();
    ASSERT_TRUE(engine.loadSceneNow(kBootScene));
    // Waits at most 300 steps of a sixtieth, 5 seconds of game time, and stops as soon as the main
    // scene exists. The five steps after it give the scene's objects time to start.
    for (int i = 0; i < 300 && !engine.findScene(kMainScene); ++i) engine.step(1.0 / 60);
    for (int i = 0; i < 5; ++i) engine.step(1.0 / 60);
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    ASSERT_NE(gameplay, nullptr);
    ASSERT_EQ(gameplay->carsList.size(), 6u);
    // The order matters as well as the content, because the loop compares index by index: the
    // default car is at 0 and the special vehicles follow.
    const std::vector<CarId> runCars = {CarId::Car_1_europe, CarId::Bigfoot, CarId::Tank, CarId::Firetruck,
                                        CarId::Ufo, CarId::Plane};
    for (std::size_t i = 0; i < runCars.size(); ++i)
        EXPECT_EQ(gameplay->carsList[i]->getComponent<PlayerKinematics>()->carId, runCars[i]);
    EXPECT_NE(gameplay->carsList[0]->getComponent<PlayerGameData>(), nullptr);
    // Each list is paired with its first id, and the other four follow by counting up. Cars_JP,
    // for instance, must run from Car_1_oriental to that id plus 4.
    const std::pair<const std::vector<engine::Ref<engine::GameObject>>*, CarId> locations[] = {
        {&gameplay->Cars_EU, CarId::Car_1_europe}, {&gameplay->Cars_NY, CarId::Car_1_american},
        {&gameplay->Cars_JP, CarId::Car_1_oriental}, {&gameplay->Cars_USA, CarId::Car_1_muscle}};
    for (const auto& [cars, first] : locations) {
        ASSERT_EQ(cars->size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ((*cars)[static_cast<std::size_t>(i)]->getComponent<PlayerKinematics>()->carId,
                      static_cast<CarId>(static_cast<int>(first) + i));
    }
    // Location index to car list: 1 Asia, 2 NY, 3 USA, anything else Europe.
    const std::pair<int, const std::vector<engine::Ref<engine::GameObject>>*> byIndex[] = {
        {0, &gameplay->Cars_EU},  {1, &gameplay->Cars_JP}, {2, &gameplay->Cars_NY},
        {3, &gameplay->Cars_USA}, {4, &gameplay->Cars_EU}, {-1, &gameplay->Cars_EU}};
    // Compares addresses, not contents: the call must return a reference to the controller's own
    // list. Indexes 4 and -1 cover the fallback on both sides of the known range.
    for (const auto& [index, cars] : byIndex) EXPECT_EQ(&gameplay->GetCarsFromIndex(index), cars) << index;
    engine::installSettings(nullptr);
}

// Off the endless track (its follower has no road piece) the car's physics step changes nothing:
// the car keeps the speed it was given and its lane.
TEST_F(CarTemplates, WithoutARoadPieceUnderItTheCarNeitherSteersNorChangesSpeed) {
    engine::GameObject& car = BuildCarTemplate(CarId::Car_2_muscle);
    StartRun();
    gameplay->CreatePlayerCarByRef(&car, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return gameplay->Gameplaystarted(); }, 200));
    // Unlike the racing test above, this one keeps the follower, and the result depends on it
    // being there.
    ASSERT_NE(Car().getComponent<NeverendingPlayer>(), nullptr);
    const engine::Vec3 at = Car().transform().position();
    const float speed = Car().Speed();
    // The steering message goes straight to the car, so the missing lane change cannot be put down
    // to key handling.
    engine::send(Car().gameObject(), "OnRightInputDown");
    Seconds(1);
    EXPECT_EQ(Car().CurrentLane(), 2);
    // Exact equality is meant here: the step must leave the values alone, so even a tiny drift
    // within a tolerance would be a failure.
    EXPECT_EQ(Car().transform().position().x, at.x);
    EXPECT_EQ(Car().Speed(), speed);
}

}  // namespace
