#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace engine::audio {

// A 16-bit PCM WAV file written as samples come; its header always tells the samples so far.
class WavWriter {
public:
    WavWriter(const std::filesystem::path& file, int channels, int sampleRate);
    bool good() const { return out_.good(); }
    void append(std::span<const std::int16_t> interleaved);

private:
    void writeHeader();

    std::ofstream out_;
    int channels_;
    int sampleRate_;
    std::uint32_t dataBytes_ = 0;
};

}  // namespace engine::audio
