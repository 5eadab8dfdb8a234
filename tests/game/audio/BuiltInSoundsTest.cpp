#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "game/audio/BuiltInSounds.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/vehicle/PlayerSounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"

namespace {

using Clip = std::shared_ptr<const engine::audio::AudioClip>;

class BuiltIn : public testing_support::EngineTest {
protected:
    // A component on an inactive object: it does not wake, its slots are as the filler left them.
    template <class T>
    T& Sleeping() {
        auto& object = engine.createObject("Holder");
        object.setActive(false);
        return object.addComponent<T>();
    }

    static void ExpectSound(const Clip& clip) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.01);
        EXPECT_LT(clip->length(), 6);
    }
};

TEST_F(BuiltIn, EverySlotOfTheRunsSoundPlayerGetsItsClip) {
    auto& sounds = Sleeping<DurvantSounds>();
    BuiltInSounds::Fill(sounds);
    for (const auto& line : sounds.speechClips) {
        ASSERT_EQ(line.size(), 1u);
        ExpectSound(line.front());
    }
    for (const Clip& clip : sounds.gameSoundClips) ExpectSound(clip);
    for (const Clip& clip : sounds.bonusTurbo) ExpectSound(clip);
    for (const Clip& clip : {sounds.bonusMoney, sounds.bonusBigMoney, sounds.bonusMagnet, sounds.bonusShield, sounds.metersOk})
        ExpectSound(clip);
    EXPECT_EQ(sounds.gameSoundClips[static_cast<std::size_t>(DurvantSounds::GeneralGameSounds::Landing)]->name(), "landing");
}

TEST_F(BuiltIn, EverySlotOfTheInterfaceSoundsGetsItsClipAndTheCountdownHasFiveSeconds) {
    auto& sounds = Sleeping<DurvantInterfaceSounds>();
    BuiltInSounds::Fill(sounds);
    for (const Clip& clip : sounds.kindClips) ExpectSound(clip);
    ASSERT_EQ(sounds.checkPointClips.size(), 1u);
    for (const Clip& clip : {sounds.buy, sounds.endingTime, sounds.panelEnter, sounds.panelExit, sounds.unlock,
                             sounds.counterCoin, sounds.counterStar})
        ExpectSound(clip);
    EXPECT_NEAR(sounds.endingTime->length(), 5, 0.01);
}

TEST_F(BuiltIn, ACarGetsItsEngineLoopTurboAndTwoHitsAndKeepsItsOwnClips) {
    auto& sounds = Sleeping<PlayerSounds>();
    const Clip own = std::make_shared<engine::audio::AudioClip>("own", 8000, 1, std::vector<std::int16_t>(800));
    sounds.engineClip = own;
    BuiltInSounds::Fill(sounds);
    EXPECT_EQ(sounds.engineClip, own);
    ExpectSound(sounds.turboStartClip);
    ASSERT_EQ(sounds.hits.size(), 2u);
    for (const Clip& clip : sounds.hits) ExpectSound(clip);
    EXPECT_EQ(BuiltInSounds::Clip("engine_loop"), BuiltInSounds::Clip("engine_loop"));  // read once
}

TEST_F(BuiltIn, AMissingFileGivesNoClip) { EXPECT_EQ(BuiltInSounds::Clip("no_such_sound"), nullptr); }

// The game's clips stay small.
TEST_F(BuiltIn, EveryShippedSoundIsAFewKilobytes) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::assetFolder() / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        ++files;
        EXPECT_LE(entry.file_size(), 12u * 1024) << entry.path().filename();
    }
    EXPECT_GE(files, 50);
}

}  // namespace
