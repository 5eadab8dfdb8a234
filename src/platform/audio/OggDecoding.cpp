/*
 * Checks an Ogg Vorbis file by its headers and keeps it encoded in the clip, then decodes it piece
 * by piece through stb_vorbis while it plays. Channels and rate come from the first packet and the
 * length from the page headers at the end, without decoding audio. A VorbisStream later opens
 * those same bytes, which stay in memory through the clip it holds.
 */
#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/ClipLoading.h"
#include "platform/audio/VorbisStream.h"
#include "platform/engine/Log.h"

// stb_vorbis is compiled here, and only here.
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace engine::audio {
namespace {

constexpr std::size_t kPageHeader = 27;  // up to the segment table
constexpr std::size_t kIdentification = 16;  // packet type, "vorbis", version, channels, rate

int openStreams = 0;

std::uint32_t littleEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The 64-bit position starts at byte 6 of the page header, low half first; -1 means that no packet
// ends on this page.
std::int64_t granuleAt(const std::uint8_t* page) {
    return static_cast<std::int64_t>(littleEndian32(page + 6) | static_cast<std::uint64_t>(littleEndian32(page + 10)) << 32);
}

bool pageAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return at + kPageHeader <= bytes.size() && std::memcmp(bytes.data() + at, "OggS", 4) == 0 && bytes[at + 4] == 0;
}

// The length of the stream: the granule position of its last page that has one.
std::int64_t framesOf(std::span<const std::uint8_t> bytes) {
    // Walks back from the last offset where a header fits: with 100 bytes it tries 73 first, then
    // down to 0. The + 1 is undone by the decrement in the condition.
    for (std::size_t at = bytes.size() >= kPageHeader ? bytes.size() - kPageHeader + 1 : 0; at-- > 0;)
        if (pageAt(bytes, at) && granuleAt(bytes.data() + at) >= 0) return granuleAt(bytes.data() + at);
    return -1;
}

}  // namespace

// Reads only the headers: the clip is decoded as it plays.
ClipResult decodeOgg(std::span<const std::uint8_t> bytes, std::string name) {
    // stb_vorbis takes the length as an int; this limit lets VorbisStream cast the size without
    // overflow.
    if (bytes.size() > INT_MAX) return {nullptr, "Ogg file is too large"};
    // Byte 26 counts the entries of the segment table, one byte each, so with one segment the
    // packet starts at 28. Without a page at 0, body is the file size and the next check rejects
    // it.
    const std::size_t body = pageAt(bytes, 0) ? kPageHeader + bytes[26] : bytes.size();
    if (body + kIdentification > bytes.size() || bytes[body] != 1 || std::memcmp(bytes.data() + body + 1, "vorbis", 6) != 0)
        return {nullptr, "not a readable Ogg Vorbis file"};
    const int channels = bytes[body + 11];
    const std::uint32_t sampleRate = littleEndian32(bytes.data() + body + 12);
    const std::int64_t frames = framesOf(bytes);
    if (channels != 1 && channels != 2)
        return {nullptr, "unsupported Ogg channel count " + std::to_string(channels) + ": only mono or stereo"};
    if (sampleRate == 0 || sampleRate > INT_MAX)
        return {nullptr, "Ogg sample rate " + std::to_string(sampleRate) + " is out of range"};
    if (frames <= 0) return {nullptr, "not a readable Ogg Vorbis file"};
    return {std::make_shared<const AudioClip>(std::move(name), static_cast<int>(sampleRate), channels,
                                              static_cast<std::size_t>(frames),
                                              std::vector<std::uint8_t>(bytes.begin(), bytes.end())),
            {}};
}

VorbisStream::VorbisStream(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {
    const auto& bytes = clip_->encoded();
    int error = 0;
    // stb_vorbis reads from this memory without copying it, so the clip must live as long as
    // vorbis_.
    vorbis_ = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis_) {
        logError("audio: cannot decode \"", clip_->name(), "\" (Ogg Vorbis error ", error, "); it stays silent");
        return;
    }
    ++openStreams;
}

VorbisStream::~VorbisStream() {
    // A failed open was not counted, so it must not be subtracted either.
    if (!vorbis_) return;
    stb_vorbis_close(vorbis_);
    --openStreams;
}

void VorbisStream::seek(std::size_t frame) {
    if (!vorbis_) return;
    if (frame == 0)
        stb_vorbis_seek_start(vorbis_);
    else
        stb_vorbis_seek(vorbis_, static_cast<unsigned>(std::min(frame, clip_->frames())));
}

std::size_t VorbisStream::read(std::span<std::int16_t> out) {
    if (!vorbis_) return 0;
    const int channels = clip_->channels();
    std::size_t frames = 0;
    const std::size_t wanted = out.size() / static_cast<std::size_t>(channels);
    while (frames < wanted) {
        const std::size_t left = (wanted - frames) * static_cast<std::size_t>(channels);
        // The length goes in as shorts over all channels, but the result counts frames: 2048
        // shorts of stereo give at most 1024. Zero means there is nothing more to decode.
        const int got = stb_vorbis_get_samples_short_interleaved(
            vorbis_, channels, out.data() + frames * static_cast<std::size_t>(channels),
            static_cast<int>(std::min<std::size_t>(left, INT_MAX)));
        if (got <= 0) break;
        frames += static_cast<std::size_t>(got);
    }
    return frames;
}

int VorbisStream::open() { return openStreams; }

}  // namespace engine::audio
