/*
 * Writes 16-bit samples to a file behind a 44-byte header. Each append adds its samples at the
 * end, then rewrites the header with the new size and flushes, so the file can be read between
 * appends.
 */
#include "platform/audio/WavWriter.h"

#include <array>

namespace engine::audio {
namespace {

// Writes the lowest bytes of the value, at most 4: 0x1234 in 2 bytes goes out as 34 12.
void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    std::array<char, 4> b{};
    for (int i = 0; i < bytes; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    out.write(b.data(), bytes);
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int channels, int sampleRate)
    : out_(file, std::ios::binary | std::ios::trunc), channels_(channels), sampleRate_(sampleRate) {
    writeHeader();
}

void WavWriter::writeHeader() {
    const auto blockAlign = static_cast<std::uint32_t>(channels_ * 2);
    out_.seekp(0);
    out_.write("RIFF", 4);
    // This size counts all that follows its own field: 36 header bytes plus the samples.
    putLittleEndian(out_, 36 + dataBytes_, 4);
    out_.write("WAVEfmt ", 8);
    putLittleEndian(out_, 16, 4);
    putLittleEndian(out_, 1, 2);  // PCM
    putLittleEndian(out_, static_cast<std::uint32_t>(channels_), 2);
    putLittleEndian(out_, static_cast<std::uint32_t>(sampleRate_), 4);
    putLittleEndian(out_, static_cast<std::uint32_t>(sampleRate_) * blockAlign, 4);
    putLittleEndian(out_, blockAlign, 2);
    putLittleEndian(out_, 16, 2);
    out_.write("data", 4);
    putLittleEndian(out_, dataBytes_, 4);
}

void WavWriter::append(std::span<const std::int16_t> interleaved) {
    if (interleaved.empty() || !out_) return;
    // writeHeader leaves the write position just behind the header, where new samples would
    // overwrite the first ones.
    out_.seekp(0, std::ios::end);
    for (std::int16_t sample : interleaved) putLittleEndian(out_, static_cast<std::uint16_t>(sample), 2);
    dataBytes_ += static_cast<std::uint32_t>(interleaved.size() * 2);
    writeHeader();
    out_.flush();
}

}  // namespace engine::audio
