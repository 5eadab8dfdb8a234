#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BootedRace.h"
#include "core/MersenneRandomGenerator.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/SpawnableObjectClass.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::audio::AudioSource;

// A booted race on a cleared road with one traffic car held just ahead in the player's lane,
// slowly dropping back toward the car, as a car a little slower than the player's would.
class Slipstream : public content_testing::BootedRace {
protected:
    void SetUp() override {
        BootedRace::SetUp();
        engine.find<DurvantSpawnManager>()->SetRandom(std::make_unique<QRT::Core::MersenneRandomGenerator>(7));
        StartRace();
        frames(90);  // up to speed
        car = Gameplay().PlayerKinematics();
        ASSERT_NE(car, nullptr);
        draft = car->getComponent<PlayerDraft>();
        ASSERT_NE(draft, nullptr);
        DurvantSpawnManager& spawner = *engine.find<DurvantSpawnManager>();
        engine::send(spawner.gameObject(), "PlayerIsResurrected");  // the traffic handed back, the next wave pushed on
        using Kind = DurvantObjectsPool::ObjectType;
        ahead = spawner.SpawnObject(SpawnableObjectClass(Kind::TrafficVehicle, 1, 0, 0, 0, 0), 1, 0, car->CurrentLane(), {});
        ASSERT_NE(ahead, nullptr);
    }
    // One frame with the traffic car `gap` metres ahead of the car's middle, at the car's speed.
    void HoldAhead(float gap) {
        engine::Rigidbody& body = *ahead->OpponentRigidbody();
        const engine::Vec3 at = car->transform().position();
        body.setPosition({OpponentKinematics::LaneX(car->CurrentLane()), body.position().y, at.z + gap});
        body.setVelocity({0, 0, car->Speed()});
        frames(1);
    }
    // The sources on the car playing now.
    std::vector<const AudioSource*> PlayingOnTheCar() const {
        std::vector<const AudioSource*> playing;
        for (const AudioSource* source : car->gameObject().getComponents<AudioSource>())
            if (source->isPlaying()) playing.push_back(source);
        return playing;
    }

    PlayerKinematics* car = nullptr;
    PlayerDraft* draft = nullptr;
    OpponentKinematics* ahead = nullptr;
};

// Caught 9 m ahead, the car starts a draft after the wait: the draft flag, one slipstream more in
// the run, the combo at 1, the first level's rear emitters and the draft's sound at the ears.
TEST_F(Slipstream, ACarJustAheadInTheLaneStartsADraftThatIsSeenAndHeard) {
    ASSERT_FALSE(draft->IsInDraft());
    const int slipstreams = Gameplay().SlipstreamRunCount();
    const std::vector<const AudioSource*> before = PlayingOnTheCar();
    float gap = 9;
    for (int frame = 0; frame < 120 && !draft->IsInDraft(); ++frame) HoldAhead(gap -= 0.02f);
    ASSERT_TRUE(draft->IsInDraft()) << "no draft behind a car " << gap << " m ahead";
    EXPECT_TRUE(car->DraftOn());
    EXPECT_EQ(Gameplay().SlipstreamRunCount(), slipstreams + 1);
    EXPECT_EQ(draft->SlipstreamEffectLevel(), 0);
    EXPECT_EQ(draft->PlayingEmitterTypes(), std::vector<int>{1}) << "the first level's emitter";

    const AudioSource* sound = nullptr;
    for (const AudioSource* source : PlayingOnTheCar())
        if (std::find(before.begin(), before.end(), source) == before.end()) sound = source;
    ASSERT_NE(sound, nullptr) << "no sound started with the draft";
    ASSERT_NE(sound->clip(), nullptr);
    EXPECT_EQ(sound->clip()->name(), "draft");
    EXPECT_GT(sound->heardGain(), 0.5f);
}

}  // namespace
