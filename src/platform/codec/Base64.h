#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"

namespace engine::codec {

// Standard base64 (RFC 4648): "+" and "/", "=" padding, no line breaks.
std::string base64Encode(std::span<const std::uint8_t> bytes);

// Strict decoding: the length must be a multiple of 4, only the alphabet may
// appear, and "=" only as one or two closing characters. White space counts
// as bad input. Nothing for bad input.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace engine::codec
