/*
 * Turns the current screen into a small base64 PNG, with a fixed picture as the answer when a step
 * throws a standard exception. GrabAsBase64Png takes the screenshot, Quarter shrinks it, and the
 * codecs encode the result.
 */
#include "game/publisher/ScreenGrab.h"

#include <exception>
#include <stdexcept>

#include "platform/codec/Base64.h"
#include "platform/codec/Png.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

namespace com::tavrix::ScreenGrab {

using engine::codec::Image;

Image Quarter(const Image& image) {
    Image quarter;
    // The buffer must match the stated size exactly, because the loops below index it without
    // further checks. An empty result is the sign of failure that the caller tests.
    if (image.width < 4 || image.height < 4 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * Image::channels)
        return quarter;
    // Leftover columns and rows are dropped: a width of 1922 gives 480, and the last two columns
    // are not read.
    quarter.width = image.width / 4;
    quarter.height = image.height / 4;
    quarter.rgba.resize(static_cast<std::size_t>(quarter.width) * quarter.height * Image::channels);
    for (int y = 0; y < quarter.height; ++y)
        for (int x = 0; x < quarter.width; ++x)
            for (std::size_t c = 0; c < Image::channels; ++c) {
                unsigned sum = 0;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx)
                        sum += image.rgba[(static_cast<std::size_t>(y * 4 + dy) * image.width + (x * 4 + dx)) *
                                              Image::channels + c];
                // Adding 8 rounds to the nearest value: a sum of 40 gives 3, and the largest sum,
                // 4080, gives 255.
                quarter.rgba[(static_cast<std::size_t>(y) * quarter.width + x) * Image::channels + c] =
                    static_cast<std::uint8_t>((sum + 8) / 16);
            }
    return quarter;
}

std::string GrabAsBase64Png() {
    std::string text;
    try {
        engine::render::RenderSystem* render = engine::render::RenderSystem::current();
        if (!render) throw std::runtime_error("no render system");
        const Image quarter = Quarter(render->screenshot());
        // Also catches a screenshot whose buffer does not match its size, for which Quarter
        // returns the same empty image.
        if (quarter.width == 0) throw std::runtime_error("the screen is too small");
        text = engine::codec::base64Encode(engine::codec::encodePng(quarter));
    } catch (const std::exception& failure) {
        engine::logWarning("-> TakeScreenGrab::Update - exception: ", failure.what());
        text = kFallbackPicture;
    }
    // The picture shows the player's screen: only its size goes to the log.
    engine::logDebug("PNG String Len: ", text.size());
    return text;
}

}  // namespace com::tavrix::ScreenGrab
