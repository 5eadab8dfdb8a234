// The strict base64 decoder on any text, and any bytes through the encoder and back.

#include "FuzzSupport.h"
#include "platform/codec/Base64.h"

using engine::codec::Bytes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    if (const auto decoded = engine::codec::base64Decode(text)) {
        const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
        fuzz::require(decoded->size() == text.size() / 4 * 3 - padding, "three bytes per four characters");
    }
    const Bytes bytes(data, data + size);
    const auto again = engine::codec::base64Decode(engine::codec::base64Encode(bytes));
    fuzz::require(again && *again == bytes, "encoded bytes decode to themselves");
    return 0;
}
