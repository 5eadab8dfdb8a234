// One frame of a run while a special vehicle of the content's templates drives with its power on:
// the tank swinging its turret and firing, the fire truck's stream and cannon, the ufo's sway and
// beam, the plane's bursts, bobbing and shadow.

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "HeapCounter.h"
#include "RoadCarScene.h"
#include "content/cars/CarTemplates.h"
#include "content/ui/UIRootObjects.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// The benchmark's argument indexes this array, so the range registered at the end has to stop at
// its last index: five vehicles, arguments 0 to 4.
constexpr TrasformType kVehicles[] = {TrasformType::Bigfoot, TrasformType::Tank, TrasformType::Firetruck,
                                      TrasformType::Ufo, TrasformType::Plane};

// Building one of these takes a fresh engine all the way to a started race with the chosen vehicle
// under the player, and throws if either the start or the swap fails, so the benchmark never times
// an idle scene. After that, frame() may be called as often as wanted.
struct SpecialVehicleRun {
    explicit SpecialVehicleRun(TrasformType vehicle) {
        const RoadCarScene scene = BuildRoadCarScene(e);
        LevelRoot& level = scene.level;
        UIManager& ui = scene.ui;
        engine::GameObject& car = scene.carTemplate;

        auto& managers = e.createObject("GameplayManagers", &level.Root());
        managers.setTag("GameplayManagers");
        managers.addComponent<DurvantEnvironment>();
        managers.addComponent<DurvantTutorialManager>();
        gameplay = &managers.addComponent<DurvantGameplay>();
        gameplay->carsList.push_back(&car);
        for (engine::GameObject* special : BuildSpecialVehicleTemplates()) gameplay->carsList.push_back(special);
        e.step(kFrame);
        gameplay->InitializeGameplay();

        gameplay->ChangeState(GameplayStates::Racing);
        gameplay->ChangeState(GameplayStates::Start);
        gameplay->CreatePlayerCarByRef(&car, nullptr);
        gameplay->ChangeState(GameplayStates::ReadyToRace);
        ui.GoToPage("IngamePage");
        gameplay->ChangeState(GameplayStates::Racing);
        gameplay->StartReadyGoSequence();
        // Gives the ready-go sequence at most 180 frames of 1/60, three seconds, and leaves the
        // loop as soon as the race is on.
        for (int i = 0; i < 180 && !gameplay->Gameplaystarted(); ++i) e.step(kFrame);
        if (!gameplay->Gameplaystarted()) throw std::runtime_error("the race did not start");
        gameplay->SetGameplayTime(1e9f);
        gameplay->specialCarTime = 1e9f;  // the vehicle stays for the whole benchmark
        engine::send(gameplay->PlayerKinematics()->gameObject(), "OnStartRunning");

        PlayerKinematics& driven = *gameplay->PlayerKinematics();
        // Choosing the vehicle comes before the change event to the managers, and the check below
        // it confirms that the swap took place by the time the event returns.
        driven.SetTransformInto(vehicle);
        engine::send(managers, "OnChangeCarEvent", driven.transform().position());
        if (!gameplay->IsSpecialCarActive()) throw std::runtime_error("the vehicle was not handed over");
    }

    // One frame; every second a press of the other side (the tank fires, the cannon turns).
    void frame() {
        // At count 0 the right side is released and the left pressed, at 60 the left is released
        // and the right pressed, and so on: the old side goes up before the new one goes down. The
        // player's object is asked for anew at each press instead of being kept from the
        // constructor, where the car was swapped.
        if (count % 60 == 0) {
            engine::GameObject& vehicle = gameplay->PlayerKinematics()->gameObject();
            engine::send(vehicle, (count / 60) % 2 ? "OnLeftInputUp" : "OnRightInputUp");
            engine::send(vehicle, (count / 60) % 2 ? "OnRightInputDown" : "OnLeftInputDown");
        }
        ++count;
        e.step(kFrame);
    }

    // Declared before the physics world, which is built on it: members are destroyed in reverse
    // order, so the world goes first while its engine still exists.
    engine::Engine e;
    engine::PhysicsWorld physics{e};
    DurvantGameplay* gameplay = nullptr;
    std::size_t count = 0;
};

void SpecialVehicleFrame(benchmark::State& state) {
    const TrasformType vehicle = kVehicles[state.range(0)];
    SpecialVehicleRun run(vehicle);
    // Ten seconds of driving before the count is taken keep the allocations of setup and first use
    // out of the result. The press rhythm carries on across the boundary, as the frame counter
    // stands at 600 when timing begins.
    for (int i = 0; i < 600; ++i) run.frame();
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) run.frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
    state.SetLabel(std::string(carIdName(run.gameplay->CurrentSpecialCar())));
}
BENCHMARK(SpecialVehicleFrame)->DenseRange(0, 4);

}  // namespace
