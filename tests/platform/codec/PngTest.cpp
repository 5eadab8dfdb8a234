/*
 * Checks PNG encoding and the decoding of PNG and JPEG data into RGBA pixels, four bytes each.
 * Pictures made here go through encodePng and back, while others come from elsewhere to show that
 * decoding does not depend on that encoder. Undecodable bytes give an empty result, but an image
 * whose fields do not fit together makes encodePng throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <stb_image_write.h>

#include "platform/codec/Base64.h"
#include "platform/codec/Png.h"

using engine::codec::Bytes;
using engine::codec::decodeImage;
using engine::codec::encodePng;
using engine::codec::Image;

namespace {

Image checkerboard() {
    Image image{.width = 3, .height = 2, .rgba = {}};
    for (int i = 0; i < image.width * image.height; ++i) {
        // The values run from 0 to 200 and so fit a byte. Every other pixel has alpha 0 yet keeps
        // its colour, which the round trip must preserve.
        auto value = static_cast<std::uint8_t>(i * 40);
        image.rgba.insert(image.rgba.end(), {value, static_cast<std::uint8_t>(255 - value), 7,
                                             static_cast<std::uint8_t>(i % 2 ? 255 : 0)});
    }
    return image;
}

}  // namespace

TEST(Png, RoundTripsRgbaPixelsExactly) {
    Image image = checkerboard();
    Bytes png = encodePng(image);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 4), (Bytes{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(decodeImage(png), image);
}

TEST(Png, DecodesAForeignPngAndJpegIntoRgba) {
    // One opaque pixel of colour (99, 108, 120), an RGB PNG written elsewhere.
    auto png = engine::codec::base64Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVQIHWNIzqn4DwAExAJHbpI7hAAAAABJRU5ErkJggg==");
    ASSERT_TRUE(png);
    auto pixel = decodeImage(*png);
    ASSERT_TRUE(pixel);
    EXPECT_EQ(pixel->width, 1);
    EXPECT_EQ(pixel->rgba, (Bytes{99, 108, 120, 255}));

    Image grey{.width = 8, .height = 8, .rgba = Bytes(8 * 8 * 4, 128)};
    Bytes jpeg;
    // The writer hands over the JPEG in pieces; each is appended to the vector passed as its
    // context pointer.
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) {
            auto* bytes = static_cast<std::uint8_t*>(data);
            static_cast<Bytes*>(out)->insert(static_cast<Bytes*>(out)->end(), bytes, bytes + size);
        },
        &jpeg, grey.width, grey.height, 4, grey.rgba.data(), 90);
    auto decoded = decodeImage(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 8);
    EXPECT_EQ(decoded->rgba.size(), grey.rgba.size());
    // JPEG is lossy, hence the tolerance. It also stores no alpha, so the 128 given above comes
    // back as 255.
    EXPECT_NEAR(decoded->rgba[0], 128, 3);
    EXPECT_EQ(decoded->rgba[3], 255);
}

TEST(Png, RejectsWhatIsNoImage) {
    Bytes png = encodePng(checkerboard());
    // The first half still begins with a valid PNG signature, so the refusal has to come from the
    // missing rest.
    EXPECT_FALSE(decodeImage(Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))));
    EXPECT_FALSE(decodeImage(Bytes{'G', 'I', 'F', '8', '9', 'a'}));
    EXPECT_FALSE(decodeImage({}));

    // Two by two pixels need 16 bytes, one more than given.
    EXPECT_THROW(encodePng(Image{.width = 2, .height = 2, .rgba = Bytes(15)}), std::invalid_argument);
    EXPECT_THROW(encodePng(Image{}), std::invalid_argument);
}
