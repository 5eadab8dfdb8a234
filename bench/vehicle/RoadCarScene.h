#pragma once

#include "ShippedData.h"
#include "content/cars/CarTemplates.h"
#include "content/ui/UIRootObjects.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "game/vehicle/FollowCharacter.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

// What a run of the car benchmarks stands on: the shipped data, the time manager, the level root,
// the content's UI root, the chase camera and a Europe road car in the scene.
struct RoadCarScene {
    LevelRoot& level;
    UIManager& ui;
    engine::GameObject& carTemplate;
};

inline RoadCarScene BuildRoadCarScene(engine::Engine& e) {
    AddShippedDataLoader(e);
    e.createObject("Time").addComponent<TimeManager>();
    auto& level = e.createObject("Level").addComponent<LevelRoot>();
    auto& ui = e.createObject("UIManager").addComponent<UIManager>();
    ui.uiLayers = engine::layerBit(kUIRootLayer);
    BuildUIRoot(ui);
    auto& camera = e.createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<FollowCharacter>();

    engine::GameObject& car = BuildCarTemplate(CarId::Car_3_europe);
    auto& sceneCar = e.instantiate(car, &level.Root());
    sceneCar.setTag("Player");
    sceneCar.setActive(true);
    return {level, ui, car};
}
