#pragma once

#include <functional>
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
    // A picture made in code, painted when its pixels are first needed (drawn or read): what no
    // one draws, as with the null renderer, is never painted. The painter's image must have the
    // size given here, else it is logged and drawn white.
    Texture(int width, int height, std::function<codec::Image()> painter);
    static std::shared_ptr<Texture> solid(int width, int height, Color color);

    int width() const { return width_; }
    int height() const { return height_; }
    const codec::Image& image() const {
        if (painter_) paint();
        return image_;
    }

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;
    mutable GpuSlot gpu;

private:
    void paint() const;

    int width_ = 1, height_ = 1;
    mutable codec::Image image_;
    mutable std::function<codec::Image()> painter_;
};

}  // namespace engine::render
