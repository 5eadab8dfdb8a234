/*
 * Checks how many bursts a celebration fires, where they hang, and what holds or stops them. SetUp
 * builds the master clock, the interface sounds and a burst template; a test then makes a holder
 * with numbered children and hands it to StartFireworksEffect. FireAll steps the engine and notes
 * the bursts that begin to play, which gives the group sizes and the total. The schedule follows
 * the master clock, so pausing that clock freezes the waiting bursts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EngineFixture.h"
#include "core/TimeManager.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace {

using engine::render::ParticleSystem;

// The fireworks with the interface sounds and the master clock, and placeholder objects.
class Fireworks : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine.createObject("Time").addComponent<TimeManager>();
        auto& sounds = engine.createObject("Sounds");
        sounds.setTag("Sounds");
        // Inactive until the clip is assigned, so the component wakes with it in place.
        sounds.setActive(false);
        interface = &sounds.addComponent<DurvantInterfaceSounds>();
        interface->fireworks = std::make_shared<engine::audio::AudioClip>("fireworks", 8000, 1,
                                                                          std::vector<std::int16_t>(8000));
        sounds.setActive(true);
        auto& object = engine.createObject("DurvantFireworks");
        fireworks = &object.addComponent<DurvantFireworks>();
        auto& burst = engine.createObject("Burst", &object.transform());
        // The template itself stays inactive; the tests look at the bursts listed by Bursts().
        burst.setActive(false);
        auto& particles = burst.addComponent<ParticleSystem>();
        particles.playOnAwake = false;
        particles.loop = false;
        particles.duration = 0.1f;
        // 200 a second for 0.1 s is about 20 particles, and each lives 2 s, so a burst goes on
        // playing long after the frame it started in.
        particles.emissionRate = 200;
        particles.startLifetime = 2;
        particles.startSize = 0.1f;
        fireworks->burstTemplate = &burst;
        frames(1);
    }

    engine::Transform& Placeholders(const char* name, int children) {
        auto& holder = engine.createObject(name);
        for (int i = 0; i < children; ++i) {
            std::string childName = "p";
            childName += std::to_string(i);
            engine.createObject(childName, &holder.transform()).transform().setPosition({static_cast<float>(i), 0, 0});
        }
        return holder.transform();
    }

    // Steps until nothing waits, noting which bursts started in which frame.
    std::vector<int> FireAll(std::set<const ParticleSystem*>& fired) {
        std::vector<int> groups;
        // The 600 frames are a ceiling of ten seconds, so a schedule that never empties fails the
        // test instead of hanging it.
        for (int frame = 0; frame < 600 && (fireworks->IsFiring() || fireworks->BurstsWaiting() > 0); ++frame) {
            const std::size_t before = fired.size();
            frames(1);
            // A burst is seen playing in many frames but enters the set once, so the set's growth
            // in a frame is the number of bursts that started in it.
            for (const auto& burst : fireworks->Bursts())
                if (burst && burst->isPlaying()) fired.insert(burst.get());
            if (fired.size() > before) groups.push_back(static_cast<int>(fired.size() - before));
        }
        return groups;
    }

    bool SoundPlays() const {
        // The clip is compared too, so another interface sound playing on the same object does not
        // count.
        for (const auto* source : interface->gameObject().getComponents<engine::audio::AudioSource>())
            if (source->isPlaying() && source->clip() == interface->fireworks) return true;
        return false;
    }

    DurvantInterfaceSounds* interface = nullptr;
    DurvantFireworks* fireworks = nullptr;
};

// 25 of 25: every burst fires once, in groups of three and a last one, after the sound, with a
// size between 1.5 and 2.75 times the burst's own.
TEST_F(Fireworks, ACountOfEveryChildFiresEachOnceInGroupsOfThree) {
    engine::Transform& holder = Placeholders("Popup", 25);
    fireworks->StartFireworksEffect(25, holder);
    EXPECT_TRUE(SoundPlays());
    frames(27);  // 0.45 s: the first group waits half a second
    EXPECT_EQ(fireworks->BurstsWaiting(), 25);
    std::set<const ParticleSystem*> fired;
    const std::vector<int> groups = FireAll(fired);
    EXPECT_EQ(fired.size(), 25u);
    EXPECT_EQ(groups, (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 3, 1}));
    for (const ParticleSystem* burst : fired) {
        // The template's size is 0.1: times 1.5 gives 0.15 and times 2.75 gives 0.275, with a
        // little room for rounding.
        EXPECT_GE(burst->startSize, 0.15f - 1e-5f);
        EXPECT_LE(burst->startSize, 0.275f + 1e-5f);
        // The burst hangs on a placeholder, and the placeholder on the holder, hence two steps up.
        EXPECT_EQ(burst->transform().parent()->parent(), &holder);
    }
}

TEST_F(Fireworks, AFewOfManyAndMoreThanThereAre) {
    engine::Transform& holder = Placeholders("Page", 8);
    fireworks->StartFireworksEffect(5, holder);
    std::set<const ParticleSystem*> fired;
    FireAll(fired);
    EXPECT_EQ(fired.size(), 5u);
    // Twelve are asked for but the holder has eight children, so the count is capped at eight.
    fireworks->StartFireworksEffect(12, holder);
    EXPECT_EQ(fireworks->BurstsWaiting(), 8);
    // The bursts made for the placeholders serve the next celebration there.
    for (int i = 0; i < holder.childCount(); ++i) EXPECT_EQ(holder.child(i)->childCount(), 1);
}

// A placeholder object without spots fires nothing and schedules nothing.
TEST_F(Fireworks, APlaceholderWithoutSpotsFiresNothing) {
    fireworks->StartFireworksEffect(5, Placeholders("Bare", 0));
    EXPECT_FALSE(fireworks->IsFiring());
    frames(60);
    EXPECT_EQ(fireworks->BurstsWaiting(), 0);
}

TEST_F(Fireworks, ClearingStopsTheRestAndTheParticlesAtOnce) {
    engine::Transform& holder = Placeholders("Popup", 25);
    fireworks->StartFireworksEffect(25, holder);
    // 40 frames are 0.67 s, past the first half second, so some bursts have fired and others still
    // wait: both kinds have to be cleared.
    frames(40);
    ASSERT_LT(fireworks->BurstsWaiting(), 25);
    fireworks->ClearFireworks();
    EXPECT_FALSE(fireworks->IsFiring());
    EXPECT_EQ(fireworks->BurstsWaiting(), 0);
    for (const auto& burst : fireworks->Bursts()) EXPECT_EQ(burst->particleCount(), 0);
    // Two more seconds would bring out any burst still scheduled after the clearing.
    frames(120);
    for (const auto& burst : fireworks->Bursts()) EXPECT_FALSE(burst->isPlaying());
}

// A pausing popup holds the schedule; a celebration started from another popup takes over.
TEST_F(Fireworks, ThePauseHoldsTheScheduleAndANewStartSwitchesPlaceholders) {
    engine::Transform& first = Placeholders("First", 25);
    fireworks->StartFireworksEffect(25, first);
    TimeManager::Instance()->MasterSource()->Pause();
    // Two seconds are four times the first wait, yet no burst may leave the queue.
    frames(120);
    EXPECT_EQ(fireworks->BurstsWaiting(), 25);
    TimeManager::Instance()->MasterSource()->Resume();
    frames(40);
    ASSERT_LT(fireworks->BurstsWaiting(), 25);
    engine::Transform& second = Placeholders("Second", 18);
    fireworks->StartFireworksEffect(18, second);
    // The new start replaces what was left of the first 25; adding to it would give more than 18.
    EXPECT_EQ(fireworks->BurstsWaiting(), 18);
    for (const auto& burst : fireworks->Bursts()) EXPECT_EQ(burst->transform().parent()->parent(), &second);
    std::set<const ParticleSystem*> fired;
    FireAll(fired);
    EXPECT_EQ(fired.size(), 18u);
}

}  // namespace
