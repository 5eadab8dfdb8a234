#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine::audio {

// A decoded clip, or why there is none.
struct ClipResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
};

// WAV files of 8- or 16-bit PCM, mono or stereo.
ClipResult decodeWav(std::span<const std::uint8_t> bytes, std::string name);
// Ogg Vorbis files, mono or stereo.
ClipResult decodeOgg(std::span<const std::uint8_t> bytes, std::string name);
// Either, told apart by their first bytes.
ClipResult decodeClip(std::span<const std::uint8_t> bytes, std::string name);

// A clip from a file, named after it; nothing (and an error in the log) when it cannot be read.
std::shared_ptr<const AudioClip> loadClip(const std::filesystem::path& file);
// A built-in sound from the asset folder's "sounds" folder.
std::shared_ptr<const AudioClip> loadSoundAsset(std::string_view fileName);

}  // namespace engine::audio
