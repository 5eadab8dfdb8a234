#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/ClipLoading.h"

// stb_vorbis is compiled here, and only here.
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace engine::audio {

ClipResult decodeOgg(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() > INT_MAX) return {nullptr, "Ogg file is too large"};
    int channels = 0, sampleRate = 0;
    short* decoded = nullptr;
    int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate, &decoded);
    std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0) return {nullptr, "not a readable Ogg Vorbis file"};
    if (channels != 1 && channels != 2)
        return {nullptr, "unsupported Ogg channel count " + std::to_string(channels) + ": only mono or stereo"};
    if (sampleRate <= 0) return {nullptr, "Ogg sample rate " + std::to_string(sampleRate) + " is out of range"};
    std::vector<std::int16_t> samples(decoded, decoded + static_cast<std::size_t>(frames) * channels);
    return {std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples)), {}};
}

}  // namespace engine::audio
