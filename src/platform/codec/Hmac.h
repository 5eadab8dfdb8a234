#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::codec {

// HMAC-MD5 (RFC 2104) of the message's bytes under the key's bytes, as 32
// lower-case hex digits.
std::string hmacMd5Hex(std::string_view key, std::string_view message);
// The same of the parts joined by colons.
std::string hmacMd5HexOfParts(std::string_view key, std::initializer_list<std::string_view> parts);

}  // namespace engine::codec
