#include <benchmark/benchmark.h>

#include <stdexcept>

#include "HeapCounter.h"
#include "RoadCarScene.h"
#include "content/cars/CarTemplates.h"
#include "content/ui/UIRootObjects.h"
#include "core/LayerNames.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kTrafficLayer = 11;

// Keeps its object just ahead of the car while it is its turn, far behind otherwise.
class Ahead : public engine::Component {
public:
    void fixedUpdate() override {
        engine::GameObject* car = engine::findWithTag("Player");
        if (!car) return;
        const engine::Vec3 at = car->transform().position();
        transform().setPosition({at.x + side, 0, at.z + (ahead ? 8.0f : -500.0f)});
    }
    float side = 0;
    bool ahead = false;
};

// A run in progress with a road car of the content's templates, four vehicles ahead of it in
// turn (so that it drafts a chain) and the car changing lanes every second.
struct CarRun {
    CarRun() {
        const RoadCarScene scene = BuildRoadCarScene(e);
        LevelRoot& level = scene.level;
        UIManager& ui = scene.ui;
        engine::GameObject& car = scene.carTemplate;
        for (float side : {0.0f, 0.5f, -0.5f, 0.25f}) {
            auto& vehicle = e.createObject("Vehicle", &level.Root());
            vehicle.setLayer(kTrafficLayer);
            vehicle.addComponent<engine::BoxCollider>(engine::Vec3{2, 1.5f, 4}).setCenter({0, 0.75f, 0});
            auto& ahead = vehicle.addComponent<Ahead>();
            ahead.side = side;
            vehicles.push_back(&ahead);
        }
        physics.ignoreLayerCollision(LayerNames::NameToLayer("Player"), kTrafficLayer);

        // The six slipstream emitter templates the draft copies under the car's rear.
        std::vector<engine::GameObject*> emitters;
        for (int type = 1; type <= 6; ++type) {
            auto& emitter = e.createObject("Fx_Slipstream" + std::to_string(type));
            emitter.setActive(false);
            emitter.addComponent<engine::render::ParticleSystem>().playOnAwake = false;
            emitters.push_back(&emitter);
        }

        auto& managers = e.createObject("GameplayManagers", &level.Root());
        managers.setTag("GameplayManagers");
        managers.addComponent<DurvantEnvironment>();
        managers.addComponent<DurvantTutorialManager>();
        gameplay = &managers.addComponent<DurvantGameplay>();
        gameplay->carsList.push_back(&car);
        gameplay->slipstreamFX_1 = emitters[0];
        gameplay->slipstreamFX_2 = emitters[1];
        gameplay->slipstreamFX_3 = emitters[2];
        gameplay->slipstreamFX_4 = emitters[3];
        gameplay->slipstreamFX_5 = emitters[4];
        gameplay->slipstreamFX_6 = emitters[5];
        e.step(kFrame);
        gameplay->InitializeGameplay();

        gameplay->ChangeState(GameplayStates::Racing);
        gameplay->ChangeState(GameplayStates::Start);
        gameplay->CreatePlayerCarByRef(&car, nullptr);
        gameplay->ChangeState(GameplayStates::ReadyToRace);
        ui.GoToPage("IngamePage");
        gameplay->ChangeState(GameplayStates::Racing);
        gameplay->StartReadyGoSequence();
        for (int i = 0; i < 180 && !gameplay->Gameplaystarted(); ++i) e.step(kFrame);
        if (!gameplay->Gameplaystarted()) throw std::runtime_error("the race did not start");
        gameplay->SetGameplayTime(1e9f);
        engine::send(gameplay->PlayerKinematics()->gameObject(), "OnStartRunning");
    }

    // One frame: every 45 frames the next vehicle comes ahead; every 60 the car steps a lane.
    void frame() {
        if (count % 45 == 0) {
            vehicles[(count / 45) % vehicles.size()]->ahead = false;
            vehicles[(count / 45 + 1) % vehicles.size()]->ahead = true;
        }
        if (count % 60 == 0) {
            engine::GameObject& car = gameplay->PlayerKinematics()->gameObject();
            engine::send(car, (count / 60) % 2 ? "OnLeftInputDown" : "OnRightInputDown");
            engine::send(car, (count / 60) % 2 ? "OnLeftInputUp" : "OnRightInputUp");
        }
        ++count;
        e.step(kFrame);
    }

    engine::Engine e;
    engine::PhysicsWorld physics{e};
    DurvantGameplay* gameplay = nullptr;
    std::vector<Ahead*> vehicles;
    std::size_t count = 0;
};

// A whole frame of the run while the car drafts a chain of vehicles and changes lanes: its
// physics step with the draft's ray, the emitters' level steps, the controller and the counters.
void CarDraftingAndChangingLanes(benchmark::State& state) {
    CarRun run;
    for (int i = 0; i < 600; ++i) run.frame();
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) run.frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
    state.counters["combo"] = static_cast<double>(run.gameplay->MaxRunCombo());
}
BENCHMARK(CarDraftingAndChangingLanes);

}  // namespace
