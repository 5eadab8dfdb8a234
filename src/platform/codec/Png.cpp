/*
 * Turns RGBA pixels into PNG bytes, and PNG or JPEG bytes back into RGBA pixels, all in memory and
 * through the stb libraries. Encoding gives stb a callback that appends each piece of output to
 * one byte vector; decoding copies stb's buffer into an Image and then frees it. Encoding reports
 * failure by throwing, decoding by returning nothing.
 */
#include "platform/codec/Png.h"

#include <climits>
#include <stdexcept>

// The one place where stb's implementations are compiled.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine::codec {
namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Bytes encodePng(const Image& image) {
    if (image.width <= 0 || image.height <= 0)
        throw std::invalid_argument("PNG needs a non-empty image");
    const auto rowBytes = static_cast<std::size_t>(image.width) * Image::channels;
    // stb takes the row stride as an int, hence the INT_MAX bound. With four channels, a 2 x 3
    // image has rows of 8 bytes and must hold exactly 24.
    if (image.rgba.size() != rowBytes * static_cast<std::size_t>(image.height) || rowBytes > INT_MAX)
        throw std::invalid_argument("PNG pixel buffer does not match the image size");
    Bytes png;
    if (!stbi_write_png_to_func(appendBytes, &png, image.width, image.height, Image::channels, image.rgba.data(),
                                static_cast<int>(rowBytes)))
        throw std::runtime_error("PNG encoding failed");
    return png;
}

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX) return std::nullopt;
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    // Asking for Image::channels makes stb convert the pixels to that layout, so the copy below is
    // sized by it and not by channelsInFile.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                            &channelsInFile, Image::channels);
    if (pixels == nullptr) return std::nullopt;
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * Image::channels);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine::codec
