#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/codec/Bytes.h"

struct blowfish_ctx;

namespace engine::codec {

// Blowfish in ECB mode: 8-byte blocks whose two 32-bit halves are read and
// written big-endian (the standard byte order), no initial vector.
class Blowfish {
public:
    static constexpr std::size_t blockSize = 8;
    static constexpr std::size_t minKeySize = 4;
    static constexpr std::size_t maxKeySize = 56;

    // Any key of 4 to 56 bytes, weak keys included; throws std::invalid_argument otherwise.
    explicit Blowfish(std::span<const std::uint8_t> key);
    Blowfish(Blowfish&&) noexcept;
    Blowfish& operator=(Blowfish&&) noexcept;
    ~Blowfish();

    // Both take whole blocks (a multiple of 8 bytes, see zeroPad) and throw
    // std::invalid_argument otherwise. Empty input gives empty output.
    Bytes encryptBlocks(std::span<const std::uint8_t> plain) const;
    Bytes decryptBlocks(std::span<const std::uint8_t> cipher) const;
    // As encryptBlocks, into `cipher` (as many bytes as `plain`), allocating nothing.
    void encryptBlocksInto(std::span<const std::uint8_t> plain, std::span<std::uint8_t> cipher) const;

    // The data followed by zero bytes up to the next multiple of 8; data that
    // already fills whole blocks (empty data included) gets no padding.
    static Bytes zeroPad(std::span<const std::uint8_t> data);

private:
    std::unique_ptr<blowfish_ctx> schedule_;
};

}  // namespace engine::codec
