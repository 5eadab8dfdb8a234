/*
 * Builds a blank picture in memory, sized as asked.
 */
#include "platform/render/NullBackend.h"

namespace engine::render {

codec::Image NullBackend::readPixels(int width, int height) {
    codec::Image image{width, height, {}};
    image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * codec::Image::channels, 0);
    // The zero fill left alpha transparent; it sits at bytes 3, 7, 11.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine::render
