/*
 * Sets up a small scene in which a simple car drives along the generated road, and measures how
 * that goes. The constructor builds the managers, the in-run page, the car and the camera; Load
 * then brings in an environment, Start puts the car at the beginning, and Drive steps the engine
 * and fills the report. They have to be called in that order, since each relies on the state the
 * one before it left in the engine.
 */
#include "content/drive/RoadDrive.h"

#include <algorithm>
#include <cmath>

#include "content/drive/ChaseCamera.h"
#include "content/drive/KinematicCar.h"
#include "content/environments/EnvironmentStyle.h"
#include "core/LayerNames.h"
#include "core/MersenneRandomGenerator.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "game/run/AmbientController.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantLevelLoader.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/NeverendingTrackModified.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "ui/framework/UIManager.h"

namespace render = engine::render;

// On the in-run page: counts the loader's "LevelLoaded".
class LevelReady : public engine::Component {
public:
    // Registers the method under the message's name, which is how a message sent by name reaches
    // it although it is private.
    static void describe(auto& c) { c.message("LevelLoaded", &LevelReady::LevelLoaded); }
    int loaded = 0;

private:
    void LevelLoaded() { ++loaded; }
};

namespace {

// Only draws the car: no part has a collider. The parts copy the car's layer, so that has to be
// set first.
void Body(engine::GameObject& car) {
    auto part = [&](engine::Vec3 at, engine::Vec3 size, render::Color color) {
        auto& object = engine::createObject("Body", &car.transform());
        object.setLayer(car.layer());
        object.transform().setLocalPosition(at);
        object.transform().setLocalScale(size);
        auto material = std::make_shared<render::Material>();
        material->color = color;
        material->lit = true;
        object.addComponent<render::MeshRenderer>(render::Mesh::box(), material);
    };
    part({0, 0.55f, 0}, {1.9f, 0.7f, 4.3f}, {0.85f, 0.08f, 0.08f});
    part({0, 1.15f, -0.3f}, {1.6f, 0.55f, 2.2f}, {0.12f, 0.14f, 0.18f});
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.4f, 1.4f}) part({x, 0.32f, z}, {0.35f, 0.64f, 0.7f}, {0.05f, 0.05f, 0.05f});
}

}  // namespace

RoadDrive::RoadDrive(engine::Engine& engine, std::uint32_t seed) : engine_(engine), seed_(seed) {
    // The generator is set on the class and not on one track, so it must be there before a level
    // is loaded, and only one RoadDrive should exist at a time. The same seed gives the same
    // draws.
    NeverendingTrackModified::SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(seed));
    engine.createObject("Time").addComponent<TimeManager>();
    auto& level = engine.createObject("Level");
    auto& root = level.addComponent<LevelRoot>();
    root.worldBoundsMin = {-2000, -100, -1000};
    root.worldBoundsMax = {2000, 500, 100000};
    managers_ = &engine.createObject("GameplayManagers", &level.transform());
    managers_->setTag("GameplayManagers");
    managers_->addComponent<DurvantEnvironment>();
    managers_->addComponent<DurvantObjectsPool>();
    managers_->addComponent<DurvantLevelLoader>();

    auto& ui = engine.createObject("UI").addComponent<UIManager>();
    auto& page = engine.createObject("IngamePage");
    // Both components go on while the page is off, so the page is complete when it is switched on
    // and shown.
    page.setActive(false);
    page.addComponent<UIPage>();
    ready_ = &page.addComponent<LevelReady>();
    page.setActive(true);
    ui.GoToPage("IngamePage");

    car_ = &engine.createObject("Car");
    car_->setTag("Player");
    car_->setLayer(LayerNames::NameToLayer("Player"));
    car_->transform().setPosition({0, 0, 0.5f});
    follower_ = &car_->addComponent<NeverendingPlayer>();
    car_->addComponent<PlayerKinematics>();
    car_->addComponent<KinematicCar>();
    Body(*car_);

    camera_ = &engine.createObject("MainCamera");
    camera_->setTag("MainCamera");
    auto& camera = camera_->addComponent<render::Camera>();
    camera.farClipPlane = 1000;
    camera_->addComponent<ChaseCamera>().target = car_;
    // Runs one frame, so the new objects have been through an update before Load sends them a
    // message.
    engine.step(1.0 / 60.0);
}

// Clears the class-wide generator, which would otherwise outlive this object.
RoadDrive::~RoadDrive() { NeverendingTrackModified::SetRandom(nullptr); }

bool RoadDrive::Load(Environments environment, int frameLimit) {
    managers_->getComponent<DurvantEnvironment>()->currentEnvironment = environment;
    camera_->getComponent<render::Camera>()->backgroundColor = StyleOf(environment).sky;
    // The count keeps growing over several loads, so only a rise above this value shows that the
    // present load has finished.
    const int before = ready_->loaded;
    engine::send(*managers_, "LoadNewLevel", false);
    // Loading goes on over several frames. If the limit runs out first, the function returns
    // false; 600 frames are ten seconds of game time.
    for (int frame = 0; frame < frameLimit && ready_->loaded == before; ++frame) engine_.step(1.0 / 60.0);
    if (NeverendingTrackModified* track = Track())
        if (auto* stages = track->getComponent<AmbientController>())
            stages->SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(seed_ + 1));
    return ready_->loaded > before;
}

// Looked up on each call and not stored, since a load may replace the level's root. Gives null
// while there is no root, no "Track" child or no track component on it.
NeverendingTrackModified* RoadDrive::Track() const {
    const auto* loader = managers_->getComponent<DurvantLevelLoader>();
    engine::GameObject* root = loader ? loader->EnvironmentSceneGo() : nullptr;
    engine::Transform* track = root ? root->transform().find("Track") : nullptr;
    return track ? track->gameObject().getComponent<NeverendingTrackModified>() : nullptr;
}

// Does nothing without a loaded level. The car is not below the level's root, so the broadcasts do
// not reach it and it gets its own message at the end.
void RoadDrive::Start() {
    engine::GameObject* root = managers_->getComponent<DurvantLevelLoader>()->EnvironmentSceneGo();
    if (!root) return;
    car_->setActive(true);
    car_->getComponent<PlayerKinematics>()->SetDistance(0);
    car_->transform().setRotation(engine::Quat::identity());
    engine::broadcast(*root, "OnGameover");
    // Set between the two broadcasts, so whatever answers the start finds the car at its starting
    // place.
    car_->transform().setPosition({0, 0, 0.5f});
    engine::broadcast(*root, "OnStartGame");
    engine::send(*car_, "OnTutorialEnd");
}

// Does not reset the distance, so a second drive without Start goes on from where the first one
// ended. It stops at the wanted distance, at the frame limit or at the eleventh frame without
// road.
DriveReport RoadDrive::Drive(float metres, float warmupMetres, double frameSeconds) {
    DriveReport report;
    const NeverendingTrackModified* track = Track();
    // Matches no list index, so the first ambient is recorded too. Later ones are added at each
    // change, so going from 0 to 1 and back gives three entries.
    int lastAmbient = -1;
    bool warm = false;
    while (follower_->SessionMeters() < metres && report.frames < 10'000'000) {
        engine_.step(frameSeconds);
        ++report.frames;
        // On the road means within the current token, with a little room at its ends for rounding,
        // and no further out than its edges at -1 and 1.
        const bool onRoad = follower_->ActiveBranch() && follower_->lastToken && follower_->TokenLongitudinal() >= -1e-3f &&
                            follower_->TokenLongitudinal() <= 1 + 1e-3f && std::abs(follower_->TokenTrasversal()) <= 1;
        // Gaps are added up over the whole drive and not reset when the road returns.
        if (!onRoad && ++report.gaps > 10) break;  // no road: driving on would only add to the count
        if (track && track->AmbientsBlockListIndex() != lastAmbient) {
            lastAmbient = track->AmbientsBlockListIndex();
            report.ambients.emplace_back(NeverendingTrackModified::AmbientNameText(
                track->ambientsBlockList[static_cast<std::size_t>(lastAmbient)].ambientId));
        }
        // Taken once, after the road has filled up; the peak is tracked from this same frame on,
        // so it is never below this count. A drive that ends before the warm-up distance leaves
        // both values untouched.
        if (!warm && follower_->SessionMeters() >= warmupMetres) {
            warm = true;
            report.objectsAtWarmup = engine_.objectCount();
        }
        if (warm) report.mostObjects = std::max(report.mostObjects, engine_.objectCount());
    }
    report.metres = follower_->SessionMeters();
    return report;
}
