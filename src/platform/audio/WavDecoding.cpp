/*
 * Decodes a WAV file held in memory into a clip of 16-bit samples. decodeWav walks the chunks,
 * keeping the format and a view of the data, and converts only after the walk, so the two may come
 * in either order. Each failure comes back as a null clip with a message.
 */
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/audio/ClipLoading.h"

namespace engine::audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened to unsigned first, since a high byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

// The chunk must hold at least 16 bytes, which decodeWav checks. An extensible chunk shorter than
// 26 bytes keeps its own tag and is then refused by checkFormat.
WavFormat readFormat(std::span<const std::uint8_t> chunk) {
    WavFormat f;
    f.tag = readU16(chunk, 0);
    f.channels = readU16(chunk, 2);
    f.sampleRate = readU32(chunk, 4);
    f.blockAlign = readU16(chunk, 12);
    f.bitsPerSample = readU16(chunk, 14);
    // The extensible layout names its real encoding by the first two bytes of its sub-format.
    if (f.tag == kFormatExtensible && chunk.size() >= 26) f.tag = readU16(chunk, 24);
    return f;
}

// Returns an empty string for a playable format, else the reason it is refused.
std::string checkFormat(const WavFormat& f) {
    if (f.tag != kFormatPcm)
        return "unsupported WAV encoding (format tag " + std::to_string(f.tag) + "): only PCM can be played";
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
        return "unsupported WAV sample size of " + std::to_string(f.bitsPerSample) + " bits: only 8 or 16";
    if (f.channels != 1 && f.channels != 2)
        return "unsupported WAV channel count " + std::to_string(f.channels) + ": only mono or stereo";
    if (f.sampleRate == 0 || f.sampleRate > 1'000'000)
        return "WAV sample rate " + std::to_string(f.sampleRate) + " is out of range";
    // For 16-bit stereo this must be 2 * 16 / 8 = 4. The check also keeps zero out of the division
    // in toSamples.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8)
        return "WAV block size " + std::to_string(f.blockAlign) + " does not match its channels and sample size";
    return {};
}

std::vector<std::int16_t> toSamples(const WavFormat& f, std::span<const std::uint8_t> data) {
    // Ten bytes of 16-bit stereo hold 10 / 4 = 2 whole frames, so 4 samples.
    std::size_t count = data.size() / f.blockAlign * f.channels;  // a partial last frame is dropped
    std::vector<std::int16_t> samples(count);
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512. 16-bit ones are signed already, so 0xFFFF becomes -1.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = f.bitsPerSample == 8 ? static_cast<std::int16_t>((data[i] - 128) * 256)
                                          : static_cast<std::int16_t>(readU16(data, i * 2));
    return samples;
}

}  // namespace

ClipResult decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    auto fail = [](std::string why) { return ClipResult{nullptr, std::move(why)}; };
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
        return fail("not a WAV file (no RIFF WAVE header)");

    std::optional<WavFormat> format;
    std::optional<std::span<const std::uint8_t>> data;
    // Starts after the 12-byte header and needs 8 bytes for a chunk's tag and size. Unknown chunks
    // are stepped over, and a repeated format or data chunk replaces the earlier one.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::size_t size = readU32(bytes, at + 4);
        std::size_t body = at + 8;
        std::size_t available = bytes.size() - body;
        if (tagIs(bytes, at, "fmt ")) {
            if (size < 16 || size > available) return fail("WAV format chunk is truncated");
            format = readFormat(bytes.subspan(body, size));
        } else if (tagIs(bytes, at, "data")) {
            if (size > available)
                return fail("WAV data is truncated: the file holds " + std::to_string(available) + " of its " +
                            std::to_string(size) + " bytes");
            data = bytes.subspan(body, size);
        }
        if (size > available) break;    // a cut-off chunk after the ones that matter
        // A 5-byte body is followed by one padding byte, so the next chunk starts 6 bytes on. If
        // the file ends without that byte, the loop condition ends the walk.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!format) return fail("WAV file has no format chunk");
    if (!data) return fail("WAV file has no data chunk");
    if (std::string problem = checkFormat(*format); !problem.empty()) return fail(problem);
    return {std::make_shared<const AudioClip>(std::move(name), static_cast<int>(format->sampleRate), format->channels,
                                              toSamples(*format, *data)),
            {}};
}

}  // namespace engine::audio
