#include <benchmark/benchmark.h>

#include "HeapCounter.h"
#include "ShippedData.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/run/CheckpointTrigger.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/UISharedData.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "ui/framework/UIFlyer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A run in progress on a straight road: the run controller with the spawn manager, the enemies
// director and the tutorial on "GameplayManagers", the UI root with the run counters, the in-run
// page, the sound players, the chase camera and the car, under one level root.
struct Run {
    Run() {
        AddShippedDataLoader(e);

        e.createObject("Time").addComponent<TimeManager>();
        auto& level = e.createObject("Level").addComponent<LevelRoot>();
        auto& ui = e.createObject("UIManager").addComponent<UIManager>();
        auto& rootObject = e.createObject("UI");
        rootObject.setActive(false);
        rootObject.addComponent<UIRoot>().flyers.push_back(&SimpleFlyer());
        rootObject.addComponent<UISharedData>();
        rootObject.setActive(true);
        e.createObject("IngamePage").addComponent<UIIngamePage>();
        auto& soundsObject = e.createObject("Sounds");
        soundsObject.setTag("Sounds");
        soundsObject.addComponent<DurvantInterfaceSounds>();
        auto& players = e.createObject("SoundPlayers", &level.Root());
        players.addComponent<DurvantSoundsManager>();
        players.addComponent<DurvantSounds>();
        auto& camera = e.createObject("Camera");
        camera.setTag("MainCamera");
        camera.addComponent<FollowCharacter>();

        auto& car = e.createObject("Car_1_europe");
        car.setActive(false);
        car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        car.addComponent<engine::Rigidbody>().setUseGravity(false);
        car.addComponent<PlayerKinematics>().carId = CarId::Car_1_europe;
        auto& sceneCar = e.instantiate(car, &level.Root());
        sceneCar.setTag("Player");
        sceneCar.setActive(true);

        auto& managers = e.createObject("GameplayManagers", &level.Root());
        managers.setTag("GameplayManagers");
        managers.addComponent<DurvantEnvironment>();
        managers.addComponent<DurvantSpawnManager>();
        managers.addComponent<DurvantEnemiesManager>();
        managers.addComponent<DurvantTutorialManager>();
        gameplay = &managers.addComponent<DurvantGameplay>();
        gameplay->carsList.push_back(&car);
        e.step(kFrame);
        gameplay->InitializeGameplay();

        // The pages' run start, then the ready and go flyers up to "RaceStarted".
        gameplay->ChangeState(GameplayStates::Racing);
        gameplay->ChangeState(GameplayStates::Start);
        gameplay->CreatePlayerCarByRef(&car, nullptr);
        gameplay->ChangeState(GameplayStates::ReadyToRace);
        ui.GoToPage("IngamePage");
        gameplay->ChangeState(GameplayStates::Racing);
        gameplay->StartReadyGoSequence();
        for (int i = 0; i < 180 && !gameplay->Gameplaystarted(); ++i) e.step(kFrame);
        if (!gameplay->Gameplaystarted()) throw std::runtime_error("the race did not start");
        gameplay->SetGameplayTime(1e9f);  // the countdown runs for the whole benchmark
    }

    // The run's flyer (ready, go, checkpoints): its text on a child, shown for half a second.
    UIFlyer& SimpleFlyer() {
        auto& object = e.createObject(std::string(UIRoot::kSimpleFlyer));
        object.setActive(false);
        auto clip = std::make_shared<engine::render::AnimationClip>("show");
        clip->track(engine::render::AnimatedProperty::LocalScale).key(0, engine::Vec3{1, 1, 1}).key(0.5f, engine::Vec3{1, 1, 1});
        object.addComponent<engine::render::Animation>().addClip(clip);
        e.createObject("Text", &object.transform()).addComponent<UITextField>();
        return object.addComponent<UIFlyer>();
    }

    // Frames until every pool, list and cache the run uses has reached its size.
    void warmUp() {
        for (int i = 0; i < 240; ++i) e.step(kFrame);
    }

    engine::Engine e;
    engine::PhysicsWorld physics{e};
    DurvantGameplay* gameplay = nullptr;
};

void ReportAllocations([[maybe_unused]] benchmark::State& state, [[maybe_unused]] std::uint64_t before) {
#ifndef __SANITIZE_ADDRESS__
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
#endif
}

// The controller's own frame: the countdown, the turbo's ending window, the turbo and the truck turbo.
void ControllerFrameInTurbo(benchmark::State& state) {
    Run run;
    run.gameplay->turboDuration = 1e9f;
    run.gameplay->slipstreamDuration = 1e9f;
    run.gameplay->ActivateTurbo();
    engine::send(run.gameplay->gameObject(), "ActivateTruckTurbo", true);
    run.warmUp();
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) run.gameplay->update();
    ReportAllocations(state, before);
}
BENCHMARK(ControllerFrameInTurbo);

// The controller's own frame in a special vehicle: the countdown and the vehicle's time.
void ControllerFrameInSpecialVehicle(benchmark::State& state) {
    Run run;
    run.gameplay->specialCarTime = 1e9f;
    run.gameplay->carsList.resize(2);
    run.gameplay->carsList[1] = run.gameplay->carsList[0];
    auto* car = run.gameplay->PlayerKinematics();
    car->SetTransformInto(TrasformType::Bigfoot);
    engine::send(run.gameplay->gameObject(), "OnChangeCarEvent", car->transform().position());
    run.warmUp();
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) run.gameplay->update();
    ReportAllocations(state, before);
}
BENCHMARK(ControllerFrameInSpecialVehicle);

// A whole engine frame of a run in turbo: physics step with the car, the controller, the in-run
// page and its counters, the camera, the sounds and the UI.
void WholeRunFrame(benchmark::State& state) {
    Run run;
    run.gameplay->turboDuration = 1e9f;
    run.gameplay->ActivateTurbo();
    run.warmUp();
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) run.e.step(kFrame);
    ReportAllocations(state, before);
}
BENCHMARK(WholeRunFrame);

}  // namespace
