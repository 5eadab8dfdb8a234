#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "../run/RunWorld.h"
#include "core/RandomGenerator.h"
#include "data/PlayerPersistentData.h"
#include "data/ProfileServices.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerGameData.h"
#include "game/vehicle/PlayerInputs.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/vehicle/PlayerSoundsType.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"

namespace car_testing {

// Gives the queued numbers, then the fallbacks.
class ScriptedRandom : public QRT::Core::RandomGenerator {
public:
    int Range(int minInclusive, int) override {
        if (ranges.empty()) return minInclusive;
        const int next = ranges.front();
        ranges.pop_front();
        return next;
    }
    float Value() override { return value; }
    void NextBytes(std::span<std::uint8_t> bytes) override { std::fill(bytes.begin(), bytes.end(), 0); }
    std::deque<int> ranges;
    float value = 0;  // x 100: no announcer comment on a hit
};

// The profile keeps its bests for Europe.
class EuropeProfile : public ProfileServices {
public:
    float ExperienceMultiplier() const override { return 1; }
    Environments CurrentEnvironment() const override { return Environments::Europe; }
    void PauseExperienceBarAnimation(bool) override {}
    void ShowRankFeedbackPopup(const std::string&, const std::string&, const std::string&, bool) override {}
    void OpenBuyPopup(const std::string&, const std::string&, ItemBought, const std::string&) override {}
    void PlayBuySound() override {}
    void StoreProgress(int, int) override {}
};

// What reaches the car's object or the level root from the car and its draft.
class CarListener : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnLaneChanged", &CarListener::OnLaneChanged);
        c.message("OnDraft", &CarListener::OnDraft);
        c.message("OnDraftEnd", &CarListener::OnDraftEnd);
        c.message("OnLeftInputDown", &CarListener::OnLeftInputDown);
        c.message("OnLeftInputUp", &CarListener::OnLeftInputUp);
        c.message("OnRightInputDown", &CarListener::OnRightInputDown);
        c.message("OnRightInputUp", &CarListener::OnRightInputUp);
        c.message("PlayPlayerSound", &CarListener::PlayPlayerSound);
        c.message("ActivateShieldFx", &CarListener::ActivateShieldFx);
        c.message("OnPlayerWithShieldCollison", &CarListener::OnPlayerWithShieldCollison);
    }
    int count(const std::string& name) const {
        auto found = counts.find(name);
        return found == counts.end() ? 0 : found->second;
    }
    std::map<std::string, int> counts;
    std::vector<std::string> order;  // input messages, as they came
    std::vector<int> lanesChanged;
    bool shieldFx = false;

private:
    void note(const std::string& name) { ++counts[name]; }
    void OnLaneChanged(int lanes) {
        note("OnLaneChanged");
        lanesChanged.push_back(lanes);
    }
    void OnDraft() { note("OnDraft"); }
    void OnDraftEnd() { note("OnDraftEnd"); }
    void OnLeftInputDown() { order.push_back("LeftDown"); }
    void OnLeftInputUp() { order.push_back("LeftUp"); }
    void OnRightInputDown() { order.push_back("RightDown"); }
    void OnRightInputUp() { order.push_back("RightUp"); }
    void PlayPlayerSound(PlayerSoundsType) { note("PlayPlayerSound"); }
    void ActivateShieldFx(bool on) { shieldFx = on; }
    void OnPlayerWithShieldCollison(engine::Collider*) { note("OnPlayerWithShieldCollison"); }
};

// Keeps its object a fixed distance ahead of the car on a lane, like traffic at the car's speed.
class KeepAhead : public engine::Component {
public:
    void fixedUpdate() override {
        engine::GameObject* car = engine::findWithTag("Player");
        if (!car) return;
        const float z = car->transform().position().z + ahead;
        transform().setPosition({PlayerKinematics::kLaneHalfWidth * lanes[static_cast<std::size_t>(lane)], 0, z});
    }
    int lane = 2;
    float ahead = 8;
};

// The run's world with the real car: 100 kg, its draft and inputs, on a road without gates.
class CarTest : public run_testing::RunTest {
protected:
    static constexpr float k = PlayerKinematics::ToMetersPerSecs;
    static constexpr int kTrafficLayer = 11;

    void SetUp() override {
        RunTest::SetUp();
        servicesHook = ProfileServices::Install(europe);
        PlayerPersistentData::Instance().Load();  // (which also loads the tutorial's stored flag)
        PlayerPersistentData::Instance().alternativeSlipstreamModeActive = false;
        tutorial->SetTutorialActive(false);  // a player who has had the first run
        defaultCar->getComponent<engine::Rigidbody>()->setMass(100);
        defaultCar->addComponent<PlayerDraft>();
        defaultCar->addComponent<PlayerInputs>();
        defaultCar->addComponent<CarListener>();
        levelListener = &level->gameObject().addComponent<CarListener>();
        physics.ignoreLayerCollision(0, kTrafficLayer);  // the car drives through the drafted traffic
        MoveGateTo(10000);
    }

    void TearDown() override {
        servicesHook.Reset();
        RunTest::TearDown();
    }

    // The race started, the car running on its road (as the track follower tells it) and its
    // random draws scripted.
    void StartRacing() {
        StartRace();
        engine::send(Car().gameObject(), "OnStartRunning");
        Car().random = random;
    }

    CarListener& Heard() const { return *Car().getComponent<CarListener>(); }
    engine::Rigidbody& Body() const { return *Car().PlayerRigidbody(); }
    PlayerDraft& Draft() const { return *Car().getComponent<PlayerDraft>(); }
    static float LaneX(int lane) { return PlayerKinematics::kLaneHalfWidth * lanes[static_cast<std::size_t>(lane)]; }

    // The car set on a lane's centre, the lane committed.
    void PutOnLane(int lane) {
        Car().SetCurrentLane(lane);
        engine::Vec3 at = Body().position();
        at.x = LaneX(lane);
        Body().setPosition(at);
        engine::Vec3 v = Body().velocity();
        Body().setVelocity({0, v.y, v.z});
        frames(2);
    }

    void Steps(int count) { frames(count, engine::time().fixedDeltaTime); }  // one physics step a frame

    // A contact as the physics world reports it, with the normal pointing at the car.
    void Contact(engine::Vec3 normal, engine::Collider* other = nullptr) {
        engine::ContactPoint point;
        point.normal = normal;
        point.otherCollider = other ? other : obstacleCollider();
        point.thisCollider = Car().getComponent<engine::Collider>();
        engine::Collision collision;
        collision.collider = point.otherCollider;
        collision.contacts = std::span<const engine::ContactPoint>(&point, 1);
        Car().onCollisionEnter(collision);
    }

    engine::Collider* obstacleCollider() {
        if (!obstacle) {
            obstacle = &engine.createObject("Obstacle", &level->Root());
            obstacle->addComponent<engine::BoxCollider>(engine::Vec3{2, 1.5f, 4}).setCenter({0, 0.75f, 0});
            obstacle->addComponent<CarListener>();
            obstacle->transform().setPosition({0, 0, -500});
        }
        return obstacle->getComponent<engine::Collider>();
    }

    // A vehicle kept ahead of the car on a lane, on a layer the car drives through.
    engine::GameObject& VehicleAhead(int lane, float ahead) {
        auto& vehicle = engine.createObject("Vehicle", &level->Root());
        vehicle.setLayer(kTrafficLayer);
        vehicle.addComponent<engine::BoxCollider>(engine::Vec3{2, 1.5f, 4}).setCenter({0, 0.75f, 0});
        auto& keep = vehicle.addComponent<KeepAhead>();
        keep.lane = lane;
        keep.ahead = ahead;
        keep.fixedUpdate();
        return vehicle;
    }

    EuropeProfile europe;
    QRT::Core::HookHandle servicesHook;
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    CarListener* levelListener = nullptr;
    engine::GameObject* obstacle = nullptr;
};

}  // namespace car_testing
