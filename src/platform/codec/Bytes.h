#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::codec {

using Bytes = std::vector<std::uint8_t>;

// The bytes of a text as they stand (no conversion).
inline std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The bytes read as text, byte for byte.
inline std::string_view asText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace engine::codec
