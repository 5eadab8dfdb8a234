#pragma once

#include <memory>

#include "platform/codec/Image.h"
#include "platform/render/Color.h"
#include "platform/render/GpuResource.h"

namespace engine::render {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Linear, Nearest };

// RGBA pixels to draw with. Texture coordinates run from (0, 0) at the image's bottom-left
// corner to (1, 1) at its top-right corner.
class Texture {
public:
    // An image whose pixel buffer does not match its size is logged and replaced by one white pixel.
    explicit Texture(codec::Image image);
    static std::shared_ptr<Texture> solid(int width, int height, Color color);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const codec::Image& image() const { return image_; }

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;
    mutable GpuSlot gpu;

private:
    codec::Image image_;
};

}  // namespace engine::render
