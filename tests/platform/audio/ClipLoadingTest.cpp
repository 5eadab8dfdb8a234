/*
 * Builds WAV files byte by byte in memory, decodes them, and checks the resulting samples or the
 * exact error text. A WavLayout says what to write, makeWav strings it into a file image through
 * the small put helpers, and the broken cases are made by cutting or overwriting a good image.
 * Decoding in memory reports failure in the result's error field, while loading from a path gives
 * an empty pointer, so for paths the reason is looked up in the captured log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/audio/ClipLoading.h"

namespace {

using engine::audio::decodeClip;
using engine::audio::decodeWav;
using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers: 0xFFFE is appended as FE FF. Bits above the
// sixteenth are dropped by the casts.
void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults describe 16-bit mono PCM at 8000 frames a second, so a test names just the fields
// in which its file differs.
struct WavLayout {
    unsigned formatTag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
    Bytes data;
    bool extensible = false;
    bool extraChunk = false;  // an odd-sized chunk before the data, padded to even
};

Bytes makeWav(const WavLayout& s) {
    Bytes b;
    putTag(b, "RIFF");
    put32(b, 0);  // readers do not rely on the RIFF size
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    // The extensible form adds 24 bytes to the plain 16: a size field of 2, then the 22 bytes it
    // counts (2 valid bits, 4 channel mask, 16 GUID).
    put32(b, s.extensible ? 40 : 16);
    // 0xFFFE marks the extensible form; the real format tag then moves to the first two bytes of
    // the sub-format GUID.
    put16(b, s.extensible ? 0xFFFE : s.formatTag);
    put16(b, s.channels);
    put32(b, s.rate);
    // Bytes per second, followed by bytes per frame: 16-bit stereo at a rate of 4 gives 16 and 4.
    put32(b, s.rate * s.channels * s.bits / 8);
    put16(b, s.channels * s.bits / 8);
    put16(b, s.bits);
    if (s.extensible) {
        put16(b, 22);  // extension size, valid bits, channel mask, then the sub-format GUID
        put16(b, s.bits);
        put32(b, 0);
        put16(b, s.formatTag);
        for (int i = 0; i < 14; ++i) b.push_back(0);
    }
    if (s.extraChunk) {
        putTag(b, "LIST");
        // The size is 3 although four bytes follow, because RIFF does not count the padding byte.
        // A reader that skipped just 3 would look for the data chunk one byte too early.
        put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    putTag(b, "data");
    put32(b, static_cast<std::uint32_t>(s.data.size()));
    b.insert(b.end(), s.data.begin(), s.data.end());
    return b;
}

TEST(WavClips, SixteenBitStereoAndEightBitMonoDecodeToSixteenBitSamples) {
    // Eight bytes make two stereo frames of 16-bit samples, half a second at a rate of 4. The
    // values hit both ends of the range: 00 80 is 0x8000, read as -32768.
    WavLayout stereo{.channels = 2, .rate = 4, .data = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}};
    stereo.extraChunk = true;
    auto result = decodeWav(makeWav(stereo), "stereo");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->name(), "stereo");
    EXPECT_EQ(result.clip->channels(), 2);
    EXPECT_EQ(result.clip->frames(), 2u);
    EXPECT_DOUBLE_EQ(result.clip->length(), 0.5);
    EXPECT_EQ(result.clip->samples(), (std::vector<std::int16_t>{1, -1, -32768, 32767}));

    // Eight-bit WAV samples are unsigned with silence at 128, so each becomes (v - 128) * 256: 0
    // gives -32768, 128 gives 0 and 255 gives 32512.
    WavLayout mono{.bits = 8, .data = {0, 128, 255}};
    mono.extensible = true;
    result = decodeWav(makeWav(mono), "mono");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->samples(), (std::vector<std::int16_t>{-32768, 0, 32512}));
}

TEST(WavClips, BrokenOrUnsupportedFilesGiveAClearReason) {
    // The header takes 44 bytes, so this image has 844. Dropping the last 100 leaves 700 data
    // bytes, and keeping the first 30 leaves 10 of the 16 format bytes.
    Bytes good = makeWav({.data = Bytes(800, 0)});
    Bytes cut(good.begin(), good.end() - 100);
    Bytes headerOnly(good.begin(), good.begin() + 12);
    Bytes noFormatChunk = good;
    // Byte 12 is the first letter of the "fmt " tag, right after the 12-byte RIFF header, so the
    // chunk turns into an unknown one.
    noFormatChunk[12] = 'x';
    struct Case {
        Bytes bytes;
        std::string reason;
    } cases[] = {
        {cut, "WAV data is truncated: the file holds 700 of its 800 bytes"},
        {Bytes(good.begin(), good.begin() + 30), "WAV format chunk is truncated"},
        {headerOnly, "WAV file has no format chunk"},
        {noFormatChunk, "WAV file has no format chunk"},
        {Bytes{'R', 'I', 'F', 'F'}, "not a WAV file (no RIFF WAVE header)"},
        {makeWav({.formatTag = 3, .bits = 16, .data = Bytes(8, 0)}),
         "unsupported WAV encoding (format tag 3): only PCM can be played"},
        {makeWav({.formatTag = 3, .bits = 16, .data = Bytes(8, 0), .extensible = true}),
         "unsupported WAV encoding (format tag 3): only PCM can be played"},
        {makeWav({.bits = 24, .data = Bytes(6, 0)}), "unsupported WAV sample size of 24 bits: only 8 or 16"},
        {makeWav({.channels = 6, .data = Bytes(12, 0)}), "unsupported WAV channel count 6: only mono or stereo"},
    };
    for (const Case& c : cases) {
        auto result = decodeWav(c.bytes, "broken");
        EXPECT_FALSE(result.clip);
        EXPECT_EQ(result.error, c.reason);
    }
}

TEST(ClipFiles, BuiltInSoundsLoadAndBadFilesAreLoggedAsNothing) {
    auto click = engine::audio::loadSoundAsset("click.wav");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "click");
    EXPECT_NEAR(click->length(), 0.06, 1e-3);

    auto tone = engine::audio::loadSoundAsset("tone.ogg");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->channels(), 1);
    EXPECT_EQ(tone->sampleRate(), 22050);
    EXPECT_NEAR(tone->length(), 0.5, 1e-3);

    testing_support::TempDir dir;
    // This file has the Ogg magic but no stream, so it fails in the Vorbis reader; text.wav has
    // neither magic and is refused for its contents despite its name. Each temporary stream closes
    // at the end of its statement, so the bytes are on disk before loading.
    std::ofstream(dir / "noise.ogg") << "OggS but nothing after it";
    std::ofstream(dir / "text.wav") << "hello";
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::audio::loadClip(dir / "noise.ogg"));
    EXPECT_FALSE(engine::audio::loadClip(dir / "text.wav"));
    EXPECT_FALSE(engine::audio::loadClip(dir / "missing.wav"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "noise.ogg\": not a readable Ogg Vorbis file"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "text.wav\": neither a WAV nor an Ogg file"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "cannot open"));
}

}  // namespace
