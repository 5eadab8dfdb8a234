/*
 * Holds pixels that are either given at construction or painted at the first image() call. Both
 * routes pass through checked(), so the size and the buffer length agree in whatever is stored.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace engine::render {
namespace {

codec::Image checked(codec::Image image) {
    // Widening before multiplying keeps large sizes from overflowing int, and negative sides count
    // as 0. A 2x3 image needs 24 bytes.
    auto expected = static_cast<std::size_t>(std::max(image.width, 0)) * static_cast<std::size_t>(std::max(image.height, 0)) *
                    codec::Image::channels;
    if (image.width > 0 && image.height > 0 && image.rgba.size() == expected) return image;
    logError("texture: an image of ", image.width, "x", image.height, " with ", image.rgba.size(),
             " bytes of pixels cannot be used; drawing it white");
    return {1, 1, codec::Bytes{255, 255, 255, 255}};
}

// Clamps first, then rounds to nearest: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

}  // namespace

// The size is read back from the checked image, so a refused one reports 1x1.
Texture::Texture(codec::Image image) : image_(checked(std::move(image))) {
    width_ = image_.width;
    height_ = image_.height;
}

Texture::Texture(int width, int height, std::function<codec::Image()> painter)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), painter_(std::move(painter)) {}

// The painter is taken out and nulled before it runs, since a moved-from std::function need not be
// empty. image() therefore paints once, even if the painter itself calls it.
void Texture::paint() const {
    auto painter = std::move(painter_);
    painter_ = nullptr;
    image_ = checked(painter());
    if (image_.width == width_ && image_.height == height_) return;
    logError("texture: a painted image of ", image_.width, "x", image_.height, " is not of its ", width_, "x", height_,
             "; drawing it white");
    // Keeps the declared size, because width() and height() may have been read before painting.
    image_ = {width_, height_, codec::Bytes(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255)};
}

std::shared_ptr<Texture> Texture::solid(int width, int height, Color color) {
    codec::Image image{width, height, {}};
    // A size of zero or less leaves the buffer empty, and the constructor then makes it one white
    // pixel whatever the colour.
    if (width > 0 && height > 0) {
        const std::uint8_t pixel[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
        image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * codec::Image::channels);
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::copy_n(pixel, 4, &image.rgba[i]);
    }
    return std::make_shared<Texture>(std::move(image));
}

}  // namespace engine::render
