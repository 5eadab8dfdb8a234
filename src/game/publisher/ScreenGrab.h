#pragma once

#include <string>

#include "platform/codec/Image.h"

namespace com::tavrix::ScreenGrab {

// The base64 PNG of one opaque pixel, sent when the screen cannot be grabbed or encoded.
inline constexpr const char* kFallbackPicture =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVQIHWNIzqn4DwAExAJHbpI7hAAAAABJRU5ErkJggg==";

// A quarter of the width and height (integer division), each pixel the average of a 4 by 4 block.
// Empty for an image smaller than 4 pixels either way.
engine::codec::Image Quarter(const engine::codec::Image& image);

// The rendered screen at a quarter of its size as base64 PNG; the fallback picture when that fails.
std::string GrabAsBase64Png();

}  // namespace com::tavrix::ScreenGrab
