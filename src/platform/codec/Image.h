#pragma once

#include <cstddef>

#include "platform/codec/Bytes.h"

namespace engine::codec {

// Pixels of 8-bit red, green, blue and alpha, row by row from the top.
struct Image {
    static constexpr std::size_t channels = 4;

    int width = 0;
    int height = 0;
    Bytes rgba;  // width * height * 4 bytes

    bool operator==(const Image&) const = default;
};

}  // namespace engine::codec
