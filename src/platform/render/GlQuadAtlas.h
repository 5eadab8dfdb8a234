#pragma once

#include <vector>

namespace engine::render {

class Texture;

// Pages of one texture each that hold the small pictures quads are drawn from (sprites, glyph
// atlases, particles), so that quads of different pictures go out in one draw. Each picture
// is framed by a border of what its own wrap mode would sample beyond its edges, so that
// coordinates within it sample as from the picture itself. Uses the OpenGL context current
// when it was made.
class GlQuadAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPictureSide = 512;
    static constexpr int kMaxPages = 4;
    static constexpr int kBorder = 2;

    // Where a picture lies: its lower-left texel in its page; no page when it is not held.
    struct Place {
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0;
        bool held() const { return page >= 0; }
    };

    GlQuadAtlas();
    ~GlQuadAtlas();
    GlQuadAtlas(const GlQuadAtlas&) = delete;
    GlQuadAtlas& operator=(const GlQuadAtlas&) = delete;

    // Copies the texture's picture into a page; no place for a picture too large or not sampled
    // linearly, or when the pages are full.
    Place add(const Texture& texture);
    // The picture is gone: a page whose pictures are all gone is filled again from the start.
    void release(const Place& place);
    // A white patch: quads without a texture draw from it.
    const Place& white() const { return white_; }
    unsigned pageTexture(int page) const { return pages_[static_cast<std::size_t>(page)].id; }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;  // a row of pictures, filled from the left
    };
    struct Page {
        unsigned id = 0;
        std::vector<Shelf> shelves;
        int top = 0;   // height the shelves take
        int live = 0;  // pictures held
    };

    // Room for a framed picture of this size in a page: its lower-left corner, or no page.
    Place reserve(int width, int height);
    bool reserveIn(Page& page, int width, int height, Place& place);

    std::vector<Page> pages_;
    Place white_;
};

}  // namespace engine::render
