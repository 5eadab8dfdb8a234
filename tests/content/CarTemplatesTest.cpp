#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "../game/run/RunWorld.h"
#include "content/cars/CarTemplates.h"
#include "core/LayerNames.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerGameData.h"
#include "game/vehicle/PlayerInputs.h"
#include "platform/render/MeshRenderer.h"

namespace {

class CarTemplates : public run_testing::RunTest {};

TEST_F(CarTemplates, EveryCarIsAnInactiveDrivableTemplateNamedAfterItsId) {
    std::vector<engine::GameObject*> cars = BuildRoadCarTemplates();
    const std::vector<engine::GameObject*> special = BuildSpecialVehicleTemplates();
    ASSERT_EQ(cars.size(), 20u);
    ASSERT_EQ(special.size(), 5u);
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
        EXPECT_NE(car->transform().find("RearSlipstream_pos_1"), nullptr);
        EXPECT_NE(car->transform().find("RearSlipstream_pos_2"), nullptr);
        EXPECT_EQ(car->getComponent<PlayerGameData>() != nullptr, !IsSpecialCar(kinematics->carId));
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(cars[static_cast<std::size_t>(i)]->getComponent<PlayerKinematics>()->carId,
                                           static_cast<CarId>(static_cast<int>(firstRoadCar) + i));
}

TEST_F(CarTemplates, RoadCarsCarryTheirNameKeyAndTheCataloguesUpgradeBounds) {
    const std::vector<engine::GameObject*> cars = BuildRoadCarTemplates();
    for (engine::GameObject* car : cars) {
        const PlayerGameData& data = *car->getComponent<PlayerGameData>();
        const CarId id = car->getComponent<PlayerKinematics>()->carId;
        const PlayerExternalData& catalogue = loader->GetPlayerData(id);
        EXPECT_EQ(data.carName, carIdName(id));
        EXPECT_NE(loader->GetLocaleString(data.carName), data.carName);  // a translated name
        EXPECT_EQ(std::tie(data.minAcceleration, data.maxAcceleration, data.minMaxSpeed, data.maxMaxSpeed,
                           data.minResistance, data.maxResistance, data.minTurboSpeed, data.maxTurboSpeed),
                  std::tie(catalogue.minAcceleration, catalogue.maxAcceleration, catalogue.minMaxSpeed,
                           catalogue.maxMaxSpeed, catalogue.minResistance, catalogue.maxResistance,
                           catalogue.minTurboSpeed, catalogue.maxTurboSpeed));
    }
    EXPECT_EQ(cars[5]->getComponent<PlayerGameData>()->minAcceleration, 7);  // Car_1_american
}

// Each car has a body of its own colour and size.
TEST_F(CarTemplates, EveryCarLooksDifferent) {
    std::vector<engine::GameObject*> cars = BuildRoadCarTemplates();
    const std::vector<engine::GameObject*> special = BuildSpecialVehicleTemplates();
    cars.insert(cars.end(), special.begin(), special.end());
    std::set<std::tuple<float, float, float>> colours;
    std::set<std::tuple<float, float, float, std::size_t>> shapes;
    for (engine::GameObject* car : cars) {
        const auto parts = car->getComponentsInChildren<engine::render::MeshRenderer>(true);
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

// A template raced by the run controller drives its lanes.
TEST_F(CarTemplates, ARoadCarTemplateRacesAndChangesLanes) {
    engine::GameObject& cab = BuildCarTemplate(CarId::Car_1_american);
    StartRun();
    gameplay->CreatePlayerCarByRef(&cab, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return gameplay->Gameplaystarted(); }, 200));
    ASSERT_EQ(Car().carId, CarId::Car_1_american);
    engine::send(Car().gameObject(), "OnStartRunning");
    engine.input().pressKey(engine::Key::Left);
    engine.input().releaseKey(engine::Key::Left);
    Seconds(6);
    EXPECT_EQ(Car().CurrentLane(), 1);
    EXPECT_NEAR(Car().transform().position().x, -3.2375f, 0.1f);
    EXPECT_GT(Car().Distance(), 30);
}

}  // namespace
