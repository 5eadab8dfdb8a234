#pragma once

#include <optional>
#include <span>

#include "platform/codec/Bytes.h"
#include "platform/codec/Image.h"

namespace engine::codec {

// PNG bytes of an RGBA image; throws std::invalid_argument when the image is
// empty or its pixel buffer does not match its size.
Bytes encodePng(const Image& image);

// Decodes PNG or JPEG bytes into RGBA pixels (a picture downloaded from the
// network may be either); nothing for anything else.
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes);

}  // namespace engine::codec
