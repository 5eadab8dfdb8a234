/*
 * Converts test vectors between hex text and bytes. toHex writes lower case, so expected strings
 * compared with its result must be lower case too.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"

// Hex text (either case) to bytes and back, for test vectors.
inline engine::codec::Bytes fromHex(std::string_view hex) {
    engine::codec::Bytes bytes;
    // Stops before an unpaired last digit: "abc" gives the single byte 0xab.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

inline std::string toHex(const engine::codec::Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}
