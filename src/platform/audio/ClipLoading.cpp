/*
 * Turns encoded bytes, from memory or from a file, into clips by looking at their leading bytes
 * and handing them to the matching decoder. Failures travel as text in the result until loadClip
 * logs them and returns null.
 */
#include "platform/audio/ClipLoading.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace engine::audio {
namespace {

bool startsWith(std::span<const std::uint8_t> bytes, const char* magic) {
    std::size_t n = std::strlen(magic);
    // The size check comes first, so input shorter than the magic, even empty, is never compared.
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

}  // namespace

ClipResult decodeClip(std::span<const std::uint8_t> bytes, std::string name) {
    if (startsWith(bytes, "RIFF")) return decodeWav(bytes, std::move(name));
    if (startsWith(bytes, "OggS")) return decodeOgg(bytes, std::move(name));
    return {nullptr, "neither a WAV nor an Ogg file"};
}

std::shared_ptr<const AudioClip> loadClip(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("audio: cannot open \"", file.string(), "\"");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The stem drops folder and extension: "sounds/door.wav" becomes a clip named "door".
    ClipResult result = decodeClip(bytes, file.stem().string());
    if (!result.clip) logError("audio: cannot load \"", file.string(), "\": ", result.error);
    return result.clip;
}

std::shared_ptr<const AudioClip> loadSoundAsset(std::string_view fileName) {
    return loadClip(assetFolder() / "sounds" / fileName);
}

}  // namespace engine::audio
