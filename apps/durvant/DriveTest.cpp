#include "DriveTest.h"

#include <optional>
#include <sstream>

#include "TextHud.h"
#include "content/cars/CarTemplates.h"
#include "content/ui/UIRootObjects.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "data/ProfileServices.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/MasterClock.h"
#include "game/run/NeverendingPlayer.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/FrameSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextRenderer.h"
#include "ui/framework/UIManager.h"

namespace {

namespace render = engine::render;
using engine::Vec3;

constexpr float kParkedZ = 300;     // the parked car, in the central lane
constexpr float kRunSeconds = 12;   // the test run's countdown
constexpr float kRoadLength = 1200;  // the test run covers about 500 m
constexpr float kRoadWidth = 17.5f;
constexpr int kHudLayer = 12;  // the summary text, on a layer of its own

// A tap of an arrow key, seconds after the race started.
struct Tap {
    float at;
    engine::Key key;
};
constexpr Tap kTaps[] = {{1.0f, engine::Key::Right}, {5.5f, engine::Key::Left}};

struct Results {
    int laneChangesBeforeHit = 0;  // the scripted (or the player's) keys
    int laneChangesAfterHit = 0;   // the push of the crash and later keys
    int hits = 0;
    float distance = 0;
    int best = 0;
    int finalLane = -1;
    bool stopped = false;
} results;

bool quitAfterTheStop = false;

// The profile keeps its bests for Europe, the environment of the test road.
class DriveProfile : public ProfileServices {
public:
    float ExperienceMultiplier() const override { return 1; }
    Environments CurrentEnvironment() const override { return Environments::Europe; }
    void PauseExperienceBarAnimation(bool) override {}
    void ShowRankFeedbackPopup(const std::string&, const std::string&, const std::string&, bool) override {}
    void OpenBuyPopup(const std::string&, const std::string&, ItemBought, const std::string&) override {}
    void PlayBuySound() override {}
    void StoreProgress(int, int) override {}
};

// Taps a key at the start of the next frame, where the platform feeds its input: pressed and
// released within that one frame.
class KeyTap : public engine::FrameSystem {
public:
    void Tap(engine::Key key) { pending_ = key; }
    void frameStart() override {
        if (!pending_) return;
        engine::input().pressKey(*pending_);
        engine::input().releaseKey(*pending_);
        pending_.reset();
    }

private:
    std::optional<engine::Key> pending_;
};

// Starts the run as the pages would, plays the scripted taps once the race is on and notes what
// the car does. It sits on the level root, where the run's broadcasts arrive.
class DriveScript : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnLaneChanged", &DriveScript::OnLaneChanged);
        c.message("PlayerIsDead", &DriveScript::PlayerIsDead);
    }

    engine::Ref<engine::GameObject> car;  // the template the run races

    void awake() override {
        PlayerPersistentData::Instance().Load();  // the data loader woke first
        if (auto* tutorial = DurvantTutorialManager::Instance()) tutorial->SetTutorialActive(false);  // no first run
        engine::Engine::current().addSystem(keyTap_);
    }
    void start() override {
        profileHook_ = ProfileServices::Install(profile_);
        results = {};
        startRoutine(Drive());
    }
    void update() override {
        DurvantGameplay* gameplay = DurvantGameplay::Instance();
        const PlayerKinematics* kinematics = gameplay ? gameplay->PlayerKinematics() : nullptr;
        if (!kinematics) return;
        results.distance = kinematics->Distance();
        results.finalLane = kinematics->CurrentLane();
        results.hits = gameplay->HitsRunCount();
        if (results.stopped) results.best = PlayerPersistentData::Instance().GetBestMeters();
    }
    void onDestroy() override {
        engine::Engine::current().removeSystem(keyTap_);
        profileHook_.Reset();
    }

private:
    void OnLaneChanged(int) { ++(results.hits == 0 ? results.laneChangesBeforeHit : results.laneChangesAfterHit); }
    void PlayerIsDead() { results.stopped = true; }

    engine::Routine Drive() {
        co_await engine::nextFrame();
        DurvantGameplay* gameplay = DurvantGameplay::Instance();
        gameplay->InitializeGameplay();
        co_await engine::nextFrame();
        gameplay->ChangeState(GameplayStates::Racing);
        gameplay->ChangeState(GameplayStates::Start);
        gameplay->CreatePlayerCarByRef(car.get(), nullptr);
        gameplay->ChangeState(GameplayStates::ReadyToRace);
        UIManager::Instance()->GoToPage("IngamePage");
        gameplay->ChangeState(GameplayStates::Racing);
        gameplay->StartReadyGoSequence();
        co_await engine::until([gameplay] { return gameplay->Gameplaystarted(); });

        // The track follower tells the car it runs; the test run is short.
        if (engine::GameObject* player = engine::findWithTag("Player")) engine::send(*player, "OnStartRunning");
        gameplay->SetGameplayTime(kRunSeconds);
        const float started = MasterClockTime();
        for (const Tap& tap : kTaps) {
            co_await engine::until([&] { return MasterClockTime() - started >= tap.at; });
            keyTap_.Tap(tap.key);
        }
        co_await engine::until([] { return results.stopped; });
        co_await engine::seconds(1.5);
        if (quitAfterTheStop) engine::Engine::current().requestQuit();
    }

    DriveProfile profile_;
    QRT::Core::HookHandle profileHook_;
    KeyTap keyTap_;
};

// The lane, time and metres in the top-left corner, one screen pixel per unit of the HUD camera.
class DriveHud : public engine::Component {
public:
    engine::Ref<render::Camera> camera;

    void lateUpdate() override {
        camera->orthographicSize = static_cast<float>(render::screenHeight()) * 0.5f;
        transform().setPosition(camera->viewportToWorldPoint({0, 1, 1}) + Vec3{12, -10, 0});
        const DurvantGameplay* gameplay = DurvantGameplay::Instance();
        if (!gameplay || engine::time().frameCount % 10 != 0) return;
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text.precision(1);
        text << std::fixed << "time " << gameplay->GameplayTime() << " s   lane " << results.finalLane << "   "
             << results.distance * 2 / 3 << " m   hits " << results.hits << (results.stopped ? "   stopped" : "");
        getComponent<render::TextRenderer>()->setText(text.str());
    }
};

std::shared_ptr<render::Material> Lit(render::Color color) {
    auto material = std::make_shared<render::Material>();
    material->color = color;
    material->lit = true;
    return material;
}

engine::GameObject& Box(const char* name, Vec3 centre, Vec3 size, const std::shared_ptr<render::Material>& material,
                        engine::Transform* parent = nullptr) {
    auto& box = engine::createObject(name, parent);
    box.transform().setPosition(centre);
    box.transform().setLocalScale(size);
    box.addComponent<render::MeshRenderer>(render::Mesh::box(), material);
    return box;
}

// Asphalt with dashed lane lines and a post every 20 m on both sides, for a sense of speed.
void BuildRoad(engine::Transform& level) {
    auto& road = engine::createObject("TestRoad", &level);
    Box("Asphalt", {0, -0.05f, kRoadLength * 0.5f - 50}, {kRoadWidth, 0.1f, kRoadLength}, Lit({0.28f, 0.28f, 0.3f}),
        &road.transform());
    const auto white = Lit({0.92f, 0.92f, 0.9f}), post = Lit({0.9f, 0.55f, 0.1f});
    for (float z = -40; z < kRoadLength - 50; z += 10) {
        for (float x : {-4.85f, -1.62f, 1.62f, 4.85f}) Box("Dash", {x, 0.01f, z}, {0.15f, 0.02f, 4}, white, &road.transform());
        if (static_cast<int>(z) % 20 == 0)
            for (float x : {-kRoadWidth * 0.5f - 0.6f, kRoadWidth * 0.5f + 0.6f})
                Box("Post", {x, 0.6f, z}, {0.2f, 1.2f, 0.2f}, post, &road.transform());
    }
}

// A van parked in the central lane.
void BuildParkedCar(engine::Transform& level) {
    engine::GameObject& van = Box("ParkedVan", {0, 0.9f, kParkedZ}, {2.0f, 1.8f, 4.6f}, Lit({0.9f, 0.9f, 0.85f}), &level);
    van.addComponent<engine::BoxCollider>(Vec3{1, 1, 1});
}

void BuildCamera() {
    auto& view = engine::createObject("MainCamera");
    view.setTag("MainCamera");
    auto& camera = view.addComponent<render::Camera>();
    camera.cullingMask = ~(render::layerMask(kHudLayer) | render::layerMask(kUIRootLayer));
    camera.backgroundColor = {0.5f, 0.72f, 0.95f, 1};
    view.addComponent<FollowCharacter>();

    auto hud = CreateTextHud(kHudLayer);
    hud.object.addComponent<DriveHud>().camera = &hud.camera;
}

// The managers, the UI root and the in-run page the run controller talks to.
void BuildRunWorld(engine::GameObject& levelObject, engine::GameObject& defaultCar,
                   const std::vector<engine::GameObject*>& specialVehicles) {
    engine::createObject("Time").addComponent<TimeManager>();
    auto& manager = engine::createObject("UIManager").addComponent<UIManager>();
    manager.uiLayers = engine::layerBit(kUIRootLayer);
    BuildUIRoot(manager);

    auto& managers = engine::createObject("GameplayManagers", &levelObject.transform());
    managers.setTag("GameplayManagers");
    managers.addComponent<DurvantEnvironment>();
    managers.addComponent<DurvantTutorialManager>();
    auto& gameplay = managers.addComponent<DurvantGameplay>();
    gameplay.carsList.push_back(&defaultCar);
    for (engine::GameObject* vehicle : specialVehicles) gameplay.carsList.push_back(vehicle);
}

void BuildDriveTest(engine::Scene&) {
    auto& loaderObject = engine::createObject("DataLoader");
    loaderObject.setActive(false);
    auto& loader = loaderObject.addComponent<DurvantDataLoader>();
    loader.configuration = engine::readTextAsset("config.xml").value_or("");
    loader.localization = engine::readTextAsset("translations.xml").value_or("");
    loaderObject.setActive(true);

    auto& levelObject = engine::createObject("Level");
    levelObject.addComponent<LevelRoot>();
    engine::GameObject& car = BuildCarTemplate(CarId::Car_1_europe);
    // The test road is no endless track: without a track follower the car drives a standard road.
    engine::Engine::current().destroyImmediate(*car.getComponent<NeverendingPlayer>());
    auto& sceneCar = engine::instantiate(car, &levelObject.transform());  // the run controller swaps it
    sceneCar.setTag("Player");
    sceneCar.setActive(true);
    BuildRunWorld(levelObject, car, BuildSpecialVehicleTemplates());
    levelObject.addComponent<DriveScript>().car = &car;
    BuildRoad(levelObject.transform());
    BuildParkedCar(levelObject.transform());
    BuildCamera();
}

}  // namespace

void registerDriveTestScene(bool quitWhenStopped) {
    quitAfterTheStop = quitWhenStopped;
    engine::registerScene("drive_test", BuildDriveTest);
}

std::string driveTestSummary() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(1);
    out << std::fixed << "drive test: lane changes " << results.laneChangesBeforeHit << " before the crash and "
        << results.laneChangesAfterHit << " after, hits " << results.hits << ", distance " << results.distance
        << " m, best " << results.best << " m, final lane " << results.finalLane
        << (results.stopped ? ", stopped at the time-out" : ", still driving");
    return out.str();
}

bool driveTestPassed() { return results.laneChangesBeforeHit >= 2 && results.hits >= 1 && results.stopped; }
