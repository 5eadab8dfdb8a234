#pragma once

#include <string>
#include <string_view>

namespace engine::codec {

// HMAC-MD5 (RFC 2104) of the message's bytes under the key's bytes, as 32
// lower-case hex digits.
std::string hmacMd5Hex(std::string_view key, std::string_view message);

}  // namespace engine::codec
