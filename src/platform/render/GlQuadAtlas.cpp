/*
 * Packs small pictures into at most four 1024-texel pages, laying them side by side in horizontal
 * shelves. add() frames a picture on the CPU, gets room through reserve() and uploads the pixels
 * there; reserve() tries the existing pages in order with reserveIn() and makes a new page only
 * when none has room. release() counts a page's pictures down and empties its shelves at zero.
 * Making the atlas or adding a picture leaves a page bound and the unpack alignment at 1, so a
 * caller that tracks GL state must forget what it took to be bound.
 */
#include "platform/render/GlQuadAtlas.h"

#include <algorithm>
#include <cstdint>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/render/Texture.h"

namespace engine::render {
namespace {

constexpr int kWhiteSide = 4;

// The texel a coordinate beyond a picture's edge samples, as the picture's wrap mode has it.
int wrapped(int at, int size, TextureWrap wrap) {
    if (wrap == TextureWrap::Clamp) return std::clamp(at, 0, size - 1);
    // % takes the sign of its left side, so the size is added before a second one: -1 in a size of
    // 4 stays -1, then becomes 3, the opposite edge.
    return ((at % size) + size) % size;
}

// The framed picture, rows from the bottom as GL takes them.
std::vector<std::uint8_t> framed(const Texture& texture) {
    const codec::Image& image = texture.image();
    const int w = image.width, h = image.height, b = GlQuadAtlas::kBorder;
    const int fw = w + 2 * b, fh = h + 2 * b;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(fw * fh) * codec::Image::channels);
    for (int row = 0; row < fh; ++row) {
        // Turns the rows over: with a height of 8 and a border of 2, output row 2 reads image row
        // 7 and output row 9 reads image row 0.
        const int fromTop = h - 1 - wrapped(row - b, h, texture.wrap);
        for (int column = 0; column < fw; ++column) {
            const int x = wrapped(column - b, w, texture.wrap);
            std::copy_n(&image.rgba[static_cast<std::size_t>(fromTop * w + x) * codec::Image::channels],
                        codec::Image::channels, &out[static_cast<std::size_t>(row * fw + column) * codec::Image::channels]);
        }
    }
    return out;
}

}  // namespace

GlQuadAtlas::GlQuadAtlas() {
    // The patch counts as a live picture, so its page is not emptied by release() when the
    // pictures added beside it are gone.
    white_ = reserve(kWhiteSide, kWhiteSide);
    const std::vector<std::uint8_t> white(static_cast<std::size_t>(kWhiteSide * kWhiteSide) * 4, 255);
    glBindTexture(GL_TEXTURE_2D, pageTexture(white_.page));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, white_.x, white_.y, kWhiteSide, kWhiteSide, GL_RGBA, GL_UNSIGNED_BYTE,
                    white.data());
    // Every coordinate of an untextured quad samples the patch's middle.
    white_.x += kWhiteSide / 2;
    white_.y += kWhiteSide / 2;
    white_.width = white_.height = 0;
}

GlQuadAtlas::~GlQuadAtlas() {
    for (const Page& page : pages_) glDeleteTextures(1, &page.id);
}

GlQuadAtlas::Place GlQuadAtlas::add(const Texture& texture) {
    // A page has one filter for all it holds, linear, so a picture with another filter would
    // change its look here.
    if (texture.filter != TextureFilter::Linear || texture.width() > kMaxPictureSide ||
        texture.height() > kMaxPictureSide)
        return {};
    const std::vector<std::uint8_t> pixels = framed(texture);
    const int w = texture.image().width, h = texture.image().height;
    Place place = reserve(w + 2 * kBorder, h + 2 * kBorder);
    if (!place.held()) return place;
    glBindTexture(GL_TEXTURE_2D, pageTexture(place.page));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, place.x, place.y, w + 2 * kBorder, h + 2 * kBorder, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    // The place handed out names the picture inside its frame. A 32 by 32 picture added first
    // reserves 36 by 36 at (0, 4), above the white patch's shelf, and ends up at (2, 6).
    place.x += kBorder;
    place.y += kBorder;
    place.width = w;
    place.height = h;
    return place;
}

void GlQuadAtlas::release(const Place& place) {
    if (!place.held()) return;
    Page& page = pages_[static_cast<std::size_t>(place.page)];
    // While other pictures live, the released area stays taken. Each held place must be released
    // just once, or the count reaches zero under pictures still in use.
    if (--page.live > 0) return;
    page.shelves.clear();
    page.top = 0;
}

GlQuadAtlas::Place GlQuadAtlas::reserve(int width, int height) {
    Place place;
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (reserveIn(pages_[i], width, height, place)) {
            place.page = static_cast<int>(i);
            return place;
        }
    if (static_cast<int>(pages_.size()) == kMaxPages) return {};
    Page page;
    glGenTextures(1, &page.id);
    glBindTexture(GL_TEXTURE_2D, page.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only level 0 exists, while GL's default minifying filter wants mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    pages_.push_back(std::move(page));
    if (!reserveIn(pages_.back(), width, height, place)) return {};
    place.page = static_cast<int>(pages_.size()) - 1;
    return place;
}

bool GlQuadAtlas::reserveIn(Page& page, int width, int height, Place& place) {
    if (width > kPageSize || height > kPageSize) return false;
    // The lowest shelf that takes it without wasting more than half its height, else a new one.
    Shelf* best = nullptr;
    // A picture 36 high fits shelves 36 to 72 high; one of 80 is passed over even with room left.
    for (Shelf& shelf : page.shelves)
        if (shelf.height >= height && shelf.height <= 2 * height && kPageSize - shelf.used >= width &&
            (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        if (kPageSize - page.top < height) return false;
        page.shelves.push_back({page.top, height, 0});
        page.top += height;
        best = &page.shelves.back();
    }
    place.x = best->used;
    place.y = best->y;
    best->used += width;
    ++page.live;
    return true;
}

}  // namespace engine::render
