/*
 * Converts between bytes and base64 text with nettle. Decoding checks the whole text first,
 * because nettle by itself skips white space.
 */
#include "platform/codec/Base64.h"

#include <algorithm>

#include <nettle/base64.h>

namespace engine::codec {
namespace {

bool isAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool isWellFormed(std::string_view text) {
    if (text.size() % 4 != 0) return false;
    // At most two closing "=" are set aside; a third, as in "A===", is left for the alphabet
    // check, which refuses it.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    return std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), isAlphabet);
}

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    if (!isWellFormed(text)) return std::nullopt;
    base64_decode_ctx context;
    base64_decode_init(&context);
    // Room for the largest possible result; length then holds the bytes really written, 1 for
    // "TQ==", and the vector is cut to it.
    Bytes bytes(BASE64_DECODE_LENGTH(text.size()));
    std::size_t length = bytes.size();
    if (!base64_decode_update(&context, &length, bytes.data(), text.size(), text.data())) return std::nullopt;
    if (!base64_decode_final(&context)) return std::nullopt;
    bytes.resize(length);
    return bytes;
}

}  // namespace engine::codec
