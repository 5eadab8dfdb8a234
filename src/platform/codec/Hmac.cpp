/*
 * Computes an HMAC-MD5 with nettle in one pass (key, message, digest) and spells the digest in
 * hex. The version for parts joins them into one message first.
 */
#include "platform/codec/Hmac.h"

#include <array>
#include <cstdint>

#include <nettle/hmac.h>

#include "platform/codec/Bytes.h"

namespace engine::codec {

std::string hmacMd5Hex(std::string_view key, std::string_view message) {
    hmac_md5_ctx context;
    auto keyBytes = asBytes(key);
    auto messageBytes = asBytes(message);
    hmac_md5_set_key(&context, keyBytes.size(), keyBytes.data());
    hmac_md5_update(&context, messageBytes.size(), messageBytes.data());
    std::array<std::uint8_t, MD5_DIGEST_SIZE> digest;
    hmac_md5_digest(&context, digest.size(), digest.data());

    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (std::uint8_t byte : digest) {
        // The high half of the byte comes first: 0xa5 gives "a5".
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

std::string hmacMd5HexOfParts(std::string_view key, std::initializer_list<std::string_view> parts) {
    std::string message;
    bool first = true;
    for (const std::string_view part : parts) {
        // A flag rather than a test for an empty message, so an empty first part keeps its colon:
        // "" and "a" give ":a".
        if (!first) message += ':';
        message += part;
        first = false;
    }
    return hmacMd5Hex(key, message);
}

}  // namespace engine::codec
