/*
 * Checks the clips that BuiltInSounds supplies. Fill is run on each of four sound components and
 * their slots are then inspected for presence and a plausible length, while Clip is asked for
 * sounds by name. The components are kept asleep, so the slots show the filler's work alone. The
 * last two tests use no component: they walk the sounds folder on disk and bound its file sizes
 * and counts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "game/audio/BuiltInSounds.h"
#include "game/audio/DurvantEffectsSounds.h"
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
        // The object goes inactive before the component is added; on an active object the
        // component could wake as soon as it was added.
        object.setActive(false);
        return object.addComponent<T>();
    }

    static void ExpectSound(const Clip& clip) {
        // A fatal assertion in a helper leaves only the helper: a null clip skips the two length
        // checks, and the calling test goes on to its next clip.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.01);
        EXPECT_LT(clip->length(), 6);
    }
};

TEST_F(BuiltIn, EverySlotOfTheRunsSoundPlayerGetsItsClip) {
    auto& sounds = Sleeping<DurvantSounds>();
    BuiltInSounds::Fill(sounds);
    for (const auto& line : sounds.speechClips) {
        // Without this check a line with no clips would pass, because the loop below would have
        // nothing to look at.
        ASSERT_FALSE(line.empty());
        for (const Clip& clip : line) ExpectSound(clip);
    }
    EXPECT_EQ(sounds.speechClips[static_cast<std::size_t>(DurvantSounds::Speech::Hurry)].size(), 2u);
    // Each part has two groups of two clips, so four clips per part and eight in all.
    for (const auto* part : {&sounds.speechReporterFirstPart, &sounds.speechReporterSecondPart}) {
        ASSERT_EQ(part->size(), 2u);
        for (const auto& group : *part) {
            ASSERT_EQ(group.size(), 2u);
            for (const Clip& clip : group) ExpectSound(clip);
        }
    }
    ExpectSound(sounds.wind);
    ExpectSound(sounds.firetruckSiren);
    for (const Clip& clip : sounds.gameSoundClips) ExpectSound(clip);
    for (const Clip& clip : sounds.bonusTurbo) ExpectSound(clip);
    for (const Clip& clip : {sounds.bonusMoney, sounds.bonusBigMoney, sounds.bonusMagnet, sounds.bonusShield, sounds.metersOk})
        ExpectSound(clip);
    // Presence and length cannot tell one clip from another; the name shows that this slot got the
    // clip meant for it.
    EXPECT_EQ(sounds.gameSoundClips[static_cast<std::size_t>(DurvantSounds::GeneralGameSounds::Landing)]->name(), "landing");
}

TEST_F(BuiltIn, EverySlotOfTheInterfaceSoundsGetsItsClipAndTheCountdownHasFiveSeconds) {
    auto& sounds = Sleeping<DurvantInterfaceSounds>();
    BuiltInSounds::Fill(sounds);
    for (const Clip& clip : sounds.kindClips) ExpectSound(clip);
    ASSERT_EQ(sounds.checkPointClips.size(), 1u);
    for (const Clip& clip : {sounds.buy, sounds.endingTime, sounds.panelEnter, sounds.panelExit, sounds.unlock,
                             sounds.counterCoin, sounds.counterStar, sounds.jinglePos, sounds.jingleNeg, sounds.scrollCar,
                             sounds.popup, sounds.changeLocation, sounds.fireworks, sounds.spinPeg, sounds.spinCoin,
                             sounds.spinPowerup, sounds.spinMain})
        ExpectSound(clip);
    // The menu music: a loop of whole bars, longer than the short clips.
    ASSERT_NE(sounds.offgameMusic, nullptr);
    EXPECT_GT(sounds.offgameMusic->length(), 10);
    // Tighter than the general limit of 6 s: the countdown must last between 4.99 and 5.01 s.
    EXPECT_NEAR(sounds.endingTime->length(), 5, 0.01);
}

TEST_F(BuiltIn, ACarGetsItsEngineLoopTurboAndTwoHitsAndKeepsItsOwnClips) {
    auto& sounds = Sleeping<PlayerSounds>();
    // 800 samples at 8000 a second make a clip of 0.1 s. It is put in the slot before Fill runs,
    // and the check afterwards compares pointers, so even an identical copy would fail.
    const Clip own = std::make_shared<engine::audio::AudioClip>("own", 8000, 1, std::vector<std::int16_t>(800));
    sounds.engineClip = own;
    BuiltInSounds::Fill(sounds);
    EXPECT_EQ(sounds.engineClip, own);
    ExpectSound(sounds.turboStartClip);
    ASSERT_EQ(sounds.hits.size(), 2u);
    for (const Clip& clip : sounds.hits) ExpectSound(clip);
    EXPECT_EQ(BuiltInSounds::Clip("engine_loop"), BuiltInSounds::Clip("engine_loop"));  // read once
}

TEST_F(BuiltIn, TheExplosionsHaveTwoClipsAndEachLocationItsMusic) {
    auto& effects = Sleeping<DurvantEffectsSounds>();
    BuiltInSounds::Fill(effects);
    ASSERT_EQ(effects.Explosions.size(), 2u);
    for (const Clip& clip : effects.Explosions) ExpectSound(clip);
    for (const char* location : {"music_eu", "music_as", "music_ny", "music_us"}) {
        const Clip music = BuiltInSounds::Clip(location);
        ASSERT_NE(music, nullptr) << location;
        EXPECT_GT(music->length(), 10) << location;
    }
}

TEST_F(BuiltIn, AMissingFileGivesNoClip) { EXPECT_EQ(BuiltInSounds::Clip("no_such_sound"), nullptr); }

// The game's clips stay small.
TEST_F(BuiltIn, EveryShippedSoundIsAFewKilobytes) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::assetFolder() / "sounds")) {
        // Compressed files are left out here; they count towards the folder's total in the next
        // test.
        if (entry.path().extension() != ".wav") continue;
        ++files;
        EXPECT_LE(entry.file_size(), 12u * 1024) << entry.path().filename();
    }
    // Guards the loop itself: with no WAV files in the folder, the size check would never run and
    // the test would pass.
    EXPECT_GE(files, 50);
}

// Music and speech are Ogg Vorbis; all the sounds together stay under 2 MB.
TEST_F(BuiltIn, TheSoundsFolderStaysLight) {
    std::uintmax_t bytes = 0;
    int oggs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::assetFolder() / "sounds")) {
        // Adds up each entry whatever its extension, so the WAV clips share the 2,097,152 bytes
        // with the Ogg files.
        bytes += entry.file_size();
        if (entry.path().extension() == ".ogg") ++oggs;
    }
    EXPECT_LT(bytes, 2u * 1024 * 1024);
    EXPECT_GE(oggs, 40);
}

}  // namespace
