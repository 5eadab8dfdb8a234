/*
 * Paints the UI's small pictures in code. A shape is a function giving the signed distance to its
 * edge; Filled turns it into a colour per pixel, Over stacks such layers, and Draw wraps the
 * result in a texture that is painted later, on first use. Coordinates are pixels with y up, and a
 * sprite's size comes from its pixels per unit, not from painting again. The fixed icons keep one
 * texture for all sizes, while pictures that depend on a colour, a view or a model get a new
 * texture on each call.
 */
#include "content/ui/IngameArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/codec/Image.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace ingame_art {
namespace {

using engine::Vec2;
using engine::render::Color;
using engine::render::Sprite;
using engine::render::Texture;

// Signed distance in pixels from a pixel centre to a shape's edge, negative inside.
using Distance = std::function<float(Vec2)>;

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Distance Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return length(p - centre) - radius; };
}

// half is the full half size, corners included, and radius must not exceed its smaller side. qx
// and qy measure how far the point lies beyond the inner box that is left after taking off the
// radius.
Distance RoundedBox(Vec2 centre, Vec2 half, float radius) {
    return [=](Vec2 p) {
        const float qx = std::abs(p.x - centre.x) - (half.x - radius);
        const float qy = std::abs(p.y - centre.y) - (half.y - radius);
        const float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
        // Within the inner box outside is 0 and the min term gives the depth as a negative number.
        // Halfway up the right side qx equals radius, so the sum is radius + 0 - radius = 0, right
        // on the edge.
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Distance Segment(Vec2 a, Vec2 b, float halfThickness) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        // Clamping to the ends gives the line round caps. From (32, 32) to (32, 50), the point
        // (32, 60) gets 504 / 324, clamped to 1, so it is measured from the end: 10 less
        // halfThickness. a and b must differ, or this divides by zero.
        const float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
        return length(pa - ba * h) - halfThickness;
    };
}

// Works for concave outlines and for points listed in either direction. Neighbouring points must
// differ, the last and first included, since each edge's squared length is a divisor.
Distance Polygon(std::vector<Vec2> points) {
    return [points = std::move(points)](Vec2 p) {
        const std::size_t n = points.size();
        float nearest = dot(p - points[0], p - points[0]);
        // Starts as outside and flips at each edge that a level ray from the point crosses, so an
        // odd number of crossings ends negative, inside.
        float sign = 1;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 e = points[j] - points[i], w = p - points[i];
            const Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
            nearest = std::min(nearest, dot(b, b));
            // The lower end of an edge counts and the upper does not, so where two edges climb
            // through a corner level with the point, only one of them is counted. Counting both
            // would turn inside into outside.
            const bool above = p.y >= points[i].y, below = p.y < points[j].y, left = e.x * w.y > e.y * w.x;
            if ((above && below && left) || (!above && !below && !left)) sign = -sign;
        }
        return sign * std::sqrt(nearest);
    };
}

// Where parts overlap, a point on one part's edge but deep inside another takes the deeper value,
// so Filled draws the rim round the joined outline and not across it. With no parts the distance
// stays huge and nothing is painted.
Distance Union(std::initializer_list<Distance> parts) {
    return [shapes = std::vector<Distance>(parts)](Vec2 p) {
        float d = 1e9f;
        for (const Distance& shape : shapes) d = std::min(d, shape(p));
        return d;
    };
}

// The colour of one pixel: transparent black where nothing covers it.
using Shader = std::function<Color(Vec2)>;

// A filled shape with a rim `rimWidth` pixels wide inside its edge, smoothed over one pixel.
Shader Filled(Distance shape, Color fill, Color rim = {}, float rimWidth = 0) {
    return [=](Vec2 p) {
        const float d = shape(p);
        // Fades over the pixel around the edge: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5
        // gives 0.
        const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        // The same fade moved inward: with a rimWidth of 3 the colour is all rim down to d = -2.5
        // and all fill from d = -3.5. A width of 0 leaves the rim colour out.
        const float inner = rimWidth > 0 ? std::clamp(0.5f - (d + rimWidth), 0.0f, 1.0f) : 1.0f;
        const Color c = engine::render::lerp(rim, fill, inner);
        return c.withAlpha(c.a * coverage);
    };
}

// Paints `top` over `bottom`.
Shader Over(Shader bottom, Shader top) {
    return [bottom = std::move(bottom), top = std::move(top)](Vec2 p) {
        const Color b = bottom(p), t = top(p);
        // Colours are not premultiplied, so the mix is weighted by alpha and divided by the total
        // again. A half transparent top over an opaque bottom gives a = 1 and half of each colour.
        // Where both are clear, the early return avoids dividing by zero.
        const float a = t.a + b.a * (1 - t.a);
        if (a <= 0) return Color{};
        auto mix = [&](float tc, float bc) { return (tc * t.a + bc * b.a * (1 - t.a)) / a; };
        return Color{mix(t.r, b.r), mix(t.g, b.g), mix(t.b, b.b), a};
    };
}

// Clamps first, so a value outside 0 to 1 cannot wrap round in the byte; 0.5 becomes 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Rows of the image run from the top; shapes are drawn with y up. Painted when first drawn.
std::shared_ptr<Texture> Draw(int width, int height, const Shader& shader) {
    // The lambda holds its own copy of the shader, as it may run after the caller has returned.
    // Shaders must therefore capture by value, not by reference to locals.
    auto texture = std::make_shared<Texture>(width, height, [width, height, shader] {
        engine::codec::Image image{width, height, engine::codec::Bytes(static_cast<std::size_t>(width * height) * 4)};
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                // Samples at the pixel's centre and turns the rows over: in an image 64 high, row
                // 0 is painted from y = 63.5.
                const Color c = shader({static_cast<float>(x) + 0.5f, static_cast<float>(height - 1 - row) + 0.5f});
                auto* pixel = &image.rgba[static_cast<std::size_t>(row * width + x) * 4];
                pixel[0] = Byte(c.r);
                pixel[1] = Byte(c.g);
                pixel[2] = Byte(c.b);
                pixel[3] = Byte(c.a);
            }
        return image;
    });
    texture->wrap = engine::render::TextureWrap::Clamp;
    return texture;
}

// The icons' coordinates are written for this grid, with the centre at 32, so another value would
// crop or misplace them rather than sharpen them.
constexpr int kIconPixels = 64;

Sprite Icon(const std::shared_ptr<Texture>& texture, float size) {
    // Pixels per unit: 64 / 0.08 = 800 makes the icon 0.08 wide. size must not be 0.
    return Sprite::of(texture, static_cast<float>(texture->width()) / size);
}

// One texture per picture, drawn the first time it is asked for.
const std::shared_ptr<Texture>& Cached(std::shared_ptr<Texture>& slot, const std::function<Shader()>& make) {
    // make runs only while the slot is empty, so what it paints must not depend on the caller's
    // arguments: a later call would still get the first picture. The slot is filled without a
    // lock, so calls belong on one thread.
    if (!slot) slot = Draw(kIconPixels, kIconPixels, make());
    return slot;
}

std::vector<Vec2> BoltPoints() { return {{40, 61}, {14, 28}, {30, 28}, {22, 3}, {50, 37}, {34, 37}, {46, 61}}; }

const Color kInk{0.12f, 0.1f, 0.08f, 1};

}  // namespace

const PanelArt& Capsule() {
    static const PanelArt art = [] {
        constexpr int pixels = 40;
        const auto texture = Draw(pixels, pixels, Filled(RoundedBox({20, 20}, {20, 20}, 19.5f), Color::white(),
                                                         {0.6f, 0.6f, 0.6f, 1}, 3));
        Sprite sprite = Sprite::of(texture, pixels / 0.06f);
        return PanelArt{sprite, {19, 19, 2, 2}};
    }();
    return art;
}

const PanelArt& Panel() {
    static const PanelArt art = [] {
        constexpr int pixels = 48;
        const auto texture = Draw(pixels, pixels, Filled(RoundedBox({24, 24}, {24, 24}, 14), {0.55f, 0.55f, 0.55f, 1},
                                                         Color::white(), 3));
        // The scale makes the 14 pixel corner radius 0.03 units. The 16 pixel borders hold the
        // whole corner and leave 16 pixels between them.
        Sprite sprite = Sprite::of(texture, 14 / 0.03f);
        return PanelArt{sprite, {16, 16, 16, 16}};
    }();
    return art;
}

Sprite Bolt(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] { return Filled(Polygon(BoltPoints()), {1, 0.84f, 0.12f, 1}, {0.45f, 0.25f, 0, 1}, 4); }),
                size);
}

Sprite BoltGhost(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    return Filled(Polygon(BoltPoints()), {0, 0, 0, 0.35f}, {0.75f, 0.75f, 0.78f, 0.9f}, 3);
                }),
                size);
}

Sprite Coin(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    const Shader coin = Filled(Circle({32, 32}, 29), {1, 0.8f, 0.15f, 1}, {0.6f, 0.38f, 0.02f, 1}, 5);
                    const Shader ring = Filled(Circle({32, 32}, 17), {1, 0.9f, 0.4f, 1}, {0.8f, 0.55f, 0.05f, 1}, 3);
                    return Over(coin, ring);
                }),
                size);
}

Sprite Clock(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    const Shader face = Filled(Circle({32, 32}, 29), Color::white(), kInk, 5);
                    const Shader hands = Filled(Union({Segment({32, 32}, {32, 50}, 3), Segment({32, 32}, {45, 32}, 3)}), kInk);
                    return Over(face, hands);
                }),
                size);
}

Sprite Diamond(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    const Shader stone = Filled(Polygon({{32, 4}, {4, 40}, {16, 56}, {48, 56}, {60, 40}}),
                                                {0.35f, 0.85f, 1, 1}, {0.05f, 0.35f, 0.6f, 1}, 4);
                    const Shader facet = Filled(Polygon({{32, 10}, {18, 40}, {46, 40}}), {0.75f, 0.95f, 1, 1});
                    return Over(stone, facet);
                }),
                size);
}

Sprite Hand(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    const Distance palm = RoundedBox({33, 22}, {15, 15}, 7);
                    const Distance fingers = Union({Segment({22, 28}, {21, 52}, 4.5f), Segment({30, 30}, {30, 58}, 4.5f),
                                                    Segment({38, 30}, {39, 56}, 4.5f), Segment({45, 27}, {47, 48}, 4)});
                    const Distance thumb = Segment({20, 18}, {8, 34}, 5);
                    // Joined before filling, so one rim runs round the whole hand; filled one by
                    // one, the fingers would show outlines across the palm.
                    return Filled(Union({palm, fingers, thumb}), {0.98f, 0.8f, 0.62f, 1}, {0.5f, 0.3f, 0.18f, 1}, 3);
                }),
                size);
}

Sprite Pause(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    return Filled(Union({RoundedBox({22, 32}, {7, 22}, 3), RoundedBox({42, 32}, {7, 22}, 3)}), Color::white());
                }),
                size);
}

Sprite Resume(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] { return Filled(Polygon({{18, 8}, {54, 32}, {18, 56}}), Color::white()); }), size);
}

// Points left, its tip at x = 12; a caller that wants it pointing right mirrors it with a negative
// x scale.
Sprite Arrow(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    return Filled(Polygon({{42, 60}, {12, 32}, {42, 4}, {54, 14}, {34, 32}, {54, 50}}), Color::white(),
                                  {0.55f, 0.55f, 0.6f, 1}, 3);
                }),
                size);
}

Sprite Pointer(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] { return Filled(Polygon({{6, 56}, {58, 56}, {32, 10}}), Color::white(), kInk, 4); }),
                size);
}

Sprite Glow(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    return Shader([](Vec2 p) {
                        // There is no edge here, only a fall-off: halfway out r is 0.5 and the
                        // alpha 0.25. It reaches 0 at 31 pixels, one short of the border, so no
                        // square outline shows.
                        const float r = std::clamp(length(p - Vec2{32, 32}) / 31, 0.0f, 1.0f);
                        return Color::white().withAlpha((1 - r) * (1 - r));
                    });
                }),
                size);
}

Sprite Flag(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    const Shader pole = Filled(RoundedBox({10, 32}, {3, 28}, 2), {0.85f, 0.85f, 0.85f, 1});
                    const Shader cloth = [](Vec2 p) {
                        if (p.x < 13 || p.x > 58 || p.y < 28 || p.y > 58) return Color{};
                        // Squares of 9 by 10 pixels make five columns and three rows. The lower
                        // left square has 0 + 0, which is even, and is dark.
                        const bool dark = (static_cast<int>((p.x - 13) / 9) + static_cast<int>((p.y - 28) / 10)) % 2 == 0;
                        return dark ? kInk : Color::white();
                    };
                    return Over(pole, cloth);
                }),
                size);
}

Sprite FuelCan(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    const Shader can = Filled(RoundedBox({30, 28}, {20, 24}, 6), {0.9f, 0.15f, 0.1f, 1}, {0.45f, 0.05f, 0.02f, 1}, 4);
                    const Shader spout = Filled(Segment({44, 50}, {56, 60}, 4), {0.45f, 0.05f, 0.02f, 1});
                    const Shader mark = Filled(Union({Segment({20, 16}, {40, 40}, 3), Segment({40, 16}, {20, 40}, 3)}),
                                               {1, 0.8f, 0.7f, 1});
                    return Over(Over(spout, can), mark);
                }),
                size);
}

Sprite PrizeWheel(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    const Shader rim = Filled(Circle({32, 32}, 29), {0.95f, 0.35f, 0.3f, 1}, {0.5f, 0.1f, 0.08f, 1}, 5);
                    const Distance spokes = Union({Segment({10, 32}, {54, 32}, 3), Segment({32, 10}, {32, 54}, 3),
                                                   Segment({16, 16}, {48, 48}, 3), Segment({16, 48}, {48, 16}, 3)});
                    const Shader hub = Filled(spokes, {1, 0.9f, 0.4f, 1});
                    return Over(Over(rim, hub), Filled(Circle({32, 32}, 6), {1, 0.8f, 0.15f, 1}, {0.6f, 0.38f, 0.02f, 1}, 2));
                }),
                size);
}

Sprite Plus(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    const Shader disc = Filled(Circle({32, 32}, 29), {0.2f, 0.7f, 0.25f, 1}, {0.05f, 0.35f, 0.1f, 1}, 4);
                    const Shader cross = Filled(Union({RoundedBox({32, 32}, {16, 5}, 2), RoundedBox({32, 32}, {5, 16}, 2)}),
                                                Color::white());
                    return Over(disc, cross);
                }),
                size);
}

Sprite Star(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    std::vector<Vec2> points;
                    for (int i = 0; i < 10; ++i) {
                        // Starts straight up and goes on by 36 degrees; even points lie 30 out and
                        // odd ones 13. Point 0 is therefore at (32, 62), the top tip.
                        const float angle = 1.5707963f + static_cast<float>(i) * 0.6283185f;
                        const float radius = i % 2 == 0 ? 30.0f : 13.0f;
                        points.push_back({32 + radius * std::cos(angle), 32 + radius * std::sin(angle)});
                    }
                    return Filled(Polygon(std::move(points)), {1, 0.8f, 0.15f, 1}, {0.6f, 0.38f, 0.02f, 1}, 4);
                }),
                size);
}

Sprite Home(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    return Filled(Union({Polygon({{32, 58}, {60, 32}, {4, 32}}), RoundedBox({32, 20}, {18, 16}, 2)}),
                                  Color::white());
                }),
                size);
}

namespace {

Distance CrossShape() {
    return Union({Polygon({{16, 10}, {54, 48}, {48, 54}, {10, 16}}), Polygon({{48, 10}, {54, 16}, {16, 54}, {10, 48}})});
}

Shader OnDisc(Color fill, Color rim, Distance mark) {
    return Over(Filled(Circle({32, 32}, 29), fill, rim, 4), Filled(std::move(mark), Color::white()));
}

}  // namespace

Sprite Close(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] { return Filled(CrossShape(), Color::white()); }), size);
}

Sprite Shield(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    return Filled(Polygon({{32, 60}, {56, 52}, {54, 26}, {32, 4}, {10, 26}, {8, 52}}), Color::white(),
                                  {0.2f, 0.3f, 0.45f, 1}, 4);
                }),
                size);
}

Sprite SocialMark(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    const Distance letter = Union({RoundedBox({36, 26}, {5, 20}, 2), RoundedBox({43, 44}, {9, 4}, 2),
                                                   RoundedBox({36, 34}, {11, 3}, 1)});
                    return Over(Filled(RoundedBox({32, 32}, {28, 28}, 8), Color::white(), {0.6f, 0.6f, 0.65f, 1}, 3),
                                Filled(letter, {0.15f, 0.25f, 0.55f, 1}));
                }),
                size);
}

Sprite SwitchOn(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] {
                    return OnDisc({0.2f, 0.7f, 0.25f, 1}, {0.05f, 0.35f, 0.1f, 1},
                                  Polygon({{10, 30}, {18, 38}, {28, 26}, {46, 50}, {54, 42}, {28, 12}}));
                }),
                size);
}

Sprite SwitchOff(float size) {
    static std::shared_ptr<Texture> texture;
    return Icon(Cached(texture, [] { return OnDisc({0.8f, 0.2f, 0.15f, 1}, {0.4f, 0.08f, 0.05f, 1}, CrossShape()); }),
                size);
}

// The picture depends on paint, so each call makes a new texture; a caller that shows it often
// does better to keep the sprite.
Sprite Vehicle(VehicleShape shape, Color paint, float size) {
    const Color glass{0.7f, 0.85f, 0.95f, 1}, rim{paint.r * 0.5f, paint.g * 0.5f, paint.b * 0.5f, 1};
    // Each shape needs a case below: a std::function left empty throws when it is called, which is
    // when the texture is painted, not here.
    Shader picture;
    switch (shape) {
        case VehicleShape::Car:
        case VehicleShape::Truck: {
            const bool truck = shape == VehicleShape::Truck;
            const float wheel = truck ? 10.0f : 7.0f, axle = truck ? 20.0f : 22.0f;
            const Shader body = Filled(Union({RoundedBox({32, truck ? 34.0f : 28.0f}, {28, truck ? 10.0f : 8.0f}, 4),
                                              RoundedBox({truck ? 20.0f : 30.0f, truck ? 48.0f : 40.0f}, {truck ? 10.0f : 14.0f, 8}, 4)}),
                                       paint, rim, 3);
            // axle serves twice, as the wheels' distance from the middle and as their height. The
            // car's wheels stand at (10, 22) and (54, 22), the truck's at (12, 20) and (52, 20).
            const Shader wheels = Filled(Union({Circle({32 - axle, axle}, wheel), Circle({32 + axle, axle}, wheel)}), kInk);
            picture = Over(body, wheels);
            break;
        }
        case VehicleShape::Ufo:
            picture = Over(Filled(RoundedBox({32, 28}, {29, 8}, 8), paint, rim, 3),
                           Filled(Circle({32, 38}, 12), glass, rim, 2));
            break;
        case VehicleShape::Plane:
            picture = Over(Filled(Polygon({{22, 40}, {40, 40}, {30, 58}, {26, 58}}), rim),
                           Filled(RoundedBox({32, 32}, {29, 6}, 6), paint, rim, 3));
            break;
    }
    return Icon(Draw(kIconPixels, kIconPixels, picture), size);
}

Sprite LocationBadge(Color colour, float size) {
    const Shader badge = Filled(RoundedBox({32, 32}, {29, 29}, 8), colour, Color::white(), 3);
    const Shader road = Filled(Polygon({{24, 6}, {40, 6}, {36, 58}, {28, 58}}), {0.2f, 0.2f, 0.22f, 1});
    const Shader line = Filled(Segment({32, 10}, {32, 54}, 1.5f), {1, 0.9f, 0.3f, 1});
    return Icon(Draw(kIconPixels, kIconPixels, Over(Over(badge, road), line)), size);
}

// Stacks the view from back to front and adds the lane lines last. size is the width of the
// picture; the height follows as 60 / 200 = 0.3 of it.
Sprite RoadSnapshot(const RoadView& view, float size) {
    constexpr int kWidth = 200, kHeight = 60, kLanes = 5;
    constexpr float kHorizon = 38, kCentre = kWidth / 2.0f;
    constexpr float kBottomHalf = 70, kTopHalf = 5;  // the road's half width at the bottom and the horizon
    const Color yellow{0.98f, 0.8f, 0.15f, 1};
    // Where the road's cross position t (-1 left edge, 1 right edge) meets the row y.
    const auto across = [&](float t, float y) {
        // Narrows in a straight line with height: 70 at y = 0, 37.5 at y = 19 and 5 at the
        // horizon. So across(-1, 19) is 100 - 37.5 = 62.5.
        const float half = kBottomHalf + (kTopHalf - kBottomHalf) * (y / kHorizon);
        return kCentre + t * half;
    };
    const Shader sky = [=](Vec2 p) {
        const float k = std::clamp((p.y - kHorizon) / (kHeight - kHorizon), 0.0f, 1.0f);
        return p.y >= kHorizon ? engine::render::lerp(view.horizon, view.sky, k) : Color{};
    };
    // The foot reaches one pixel below the horizon, where the grounds and the road, painted later,
    // cover it, so no gap shows between them.
    const Shader skyline = Filled(Polygon({{0, kHorizon - 1}, {0, 44}, {30, 44}, {30, 48}, {62, 48}, {62, 43}, {90, 43},
                                           {110, 46}, {140, 46}, {140, 42}, {170, 42}, {170, 47}, {200, 47},
                                           {200, kHorizon - 1}}),
                                  view.distant);
    const Shader left = Filled(Polygon({{0, 0}, {across(-1, 0), 0}, {across(-1, kHorizon), kHorizon}, {0, kHorizon}}),
                               view.leftGround);
    const Shader right = Filled(Polygon({{across(1, 0), 0}, {kWidth, 0}, {kWidth, kHorizon}, {across(1, kHorizon), kHorizon}}),
                                view.rightGround);
    // t = -1.5 lies outside the road. At y = 26 the half width is about 25.5, so the wall's far
    // end stands near x = 61.7 and is 22 pixels high, against 50 at the picture's border.
    const Shader leftWalls = Filled(Polygon({{0, 8}, {across(-1.5f, 26), 26}, {across(-1.5f, 26), 48}, {0, 58}}), view.leftWall);
    const Shader rightWalls = Filled(Polygon({{across(1.5f, 26), 26}, {kWidth, 8}, {kWidth, 58}, {across(1.5f, 26), 48}}),
                                     view.rightWall);
    const Shader road = Filled(Polygon({{across(-1, 0), 0}, {across(1, 0), 0}, {across(1, kHorizon), kHorizon},
                                        {across(-1, kHorizon), kHorizon}}),
                               view.asphalt);
    Shader picture = Over(Over(Over(Over(Over(Over(sky, skyline), left), right), leftWalls), rightWalls), road);
    for (int divider = 0; divider < kLanes - 1; ++divider) {
        // Four dividers part five lanes: t is -0.6, -0.2, 0.2 and 0.6. A yellowDivider outside 0
        // to 3 matches none, and all lines are then dashed.
        const float t = -1 + 2.0f * static_cast<float>(divider + 1) / kLanes;
        const bool solid = divider == view.yellowDivider;
        // A solid line is one stroke, as a step of kHorizon ends the loop at once. Dashes start at
        // 0, 8, 16, 24 and 32 and are 4 long.
        for (float y = 0; y < kHorizon - 2; y += solid ? kHorizon : 8) {
            const float end = solid ? kHorizon - 2 : std::min(y + 4, kHorizon - 2);
            const float thickness = 1.1f * (1 - y / kHorizon) + 0.3f;
            picture = Over(std::move(picture), Filled(Segment({across(t, y), y}, {across(t, end), end}, thickness),
                                           solid ? yellow : view.marking));
        }
    }
    return Sprite::of(Draw(kWidth, kHeight, picture), kWidth / size);
}

// Draws a model as a slanted view of its left side: forward runs to the right of the picture and
// height goes up. Faces are painted from far to near, so near boxes hide far ones without a depth
// buffer. Each box needs a size above 0 on each axis, since the edges of its faces must have a
// length.
Sprite ModelView(const std::vector<ModelBox>& boxes, float length) {
    constexpr float kPixelsPerMetre = 40;
    constexpr Vec2 kDepth{0.3f, 0.3f};  // where a step to the model's right shows, per metre: up and toward the front
    // Model metres (x right, y up, z forward) to picture pixels, before the margin is added.
    const auto flat = [&](engine::Vec3 p) { return Vec2{p.z + p.x * kDepth.x, p.y + p.x * kDepth.y} * kPixelsPerMetre; };
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const ModelBox& box : boxes)
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f})
                for (float sz : {-0.5f, 0.5f}) {
                    const Vec2 p = flat(box.centre + engine::Vec3{box.size.x * sx, box.size.y * sy, box.size.z * sz});
                    low = {std::min(low.x, p.x), std::min(low.y, p.y)}, high = {std::max(high.x, p.x), std::max(high.y, p.y)};
                }
    // Without boxes the start values would remain and give a huge negative size; this yields a
    // clear picture of 4 by 4 pixels.
    if (boxes.empty()) low = high = {};
    const Vec2 margin{2, 2};
    const int width = static_cast<int>(std::ceil(high.x - low.x + 2 * margin.x));
    const int height = static_cast<int>(std::ceil(high.y - low.y + 2 * margin.y));
    const auto at = [&](engine::Vec3 p) { return flat(p) - low + margin; };
    // The far boxes first: those to the right, lower down and further back.
    const auto nearness = [](const ModelBox* box) { return -box->centre.x + 0.5f * box->centre.y + 0.25f * box->centre.z; };
    std::vector<const ModelBox*> order;
    for (const ModelBox& box : boxes) order.push_back(&box);
    // Stable, so boxes with equal scores keep the order of the list.
    std::stable_sort(order.begin(), order.end(), [&](const ModelBox* a, const ModelBox* b) { return nearness(a) < nearness(b); });
    const auto shade = [](Color c, float k) { return Color{std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; };
    Shader picture = [](Vec2) { return Color{}; };
    for (const ModelBox* box : order) {
        // Corners a to d go round the left side; e, f and g lie on the right. The eighth corner,
        // low at the back on the right, belongs to none of the three faces drawn.
        const engine::Vec3 lo = box->centre - box->size * 0.5f, hi = box->centre + box->size * 0.5f;
        const Vec2 a = at({lo.x, lo.y, lo.z}), b = at({lo.x, lo.y, hi.z}), c = at({lo.x, hi.y, hi.z}), d = at({lo.x, hi.y, lo.z});
        const Vec2 e = at({hi.x, hi.y, lo.z}), f = at({hi.x, hi.y, hi.z}), g = at({hi.x, lo.y, hi.z});
        // The top is lightened and the front darkened, so that the faces stand apart. Colours and
        // points are copied into the shader, so the boxes need not outlive the call.
        picture = Over(std::move(picture), Filled(Polygon({d, c, f, e}), shade(box->colour, 1.25f)));  // top
        picture = Over(std::move(picture), Filled(Polygon({b, g, f, c}), shade(box->colour, 0.75f)));  // front
        picture = Over(std::move(picture), Filled(Polygon({a, b, c, d}), box->colour));                // left side
    }
    float back = 1e9f, front = -1e9f;
    for (const ModelBox& box : boxes) back = std::min(back, box.centre.z - box.size.z / 2), front = std::max(front, box.centre.z + box.size.z / 2);
    // Scales by the model's length alone, without the slant and the margin: 4 metres are 160
    // pixels, and a length of 0.42 then gives about 381 pixels per unit. With no boxes there is no
    // span to measure and the scale stays at 40.
    Sprite sprite = Sprite::of(Draw(width, height, picture), front > back ? kPixelsPerMetre * (front - back) / length : kPixelsPerMetre);
    const Vec2 origin = at({});
    // The pivot is the model's origin as a fraction of the picture, so an object places the model
    // by its origin, not by the picture's middle.
    sprite.pivot = {origin.x / static_cast<float>(width), origin.y / static_cast<float>(height)};
    return sprite;
}

Sprite Fill(float width, float height) {
    constexpr int rows = 8;
    // Keeps the pixels nearly square: 0.56 by 0.03 gives 149.3, rounded to 149 columns, so the
    // width can be off by up to half a pixel. A very thin shape still gets one column. height must
    // not be 0.
    const int columns = std::max(1, static_cast<int>(std::lround(width / height * rows)));
    Sprite sprite = Sprite::of(Texture::solid(columns, rows, Color::white()), rows / height);
    // Anchored at the middle of the left edge, so a larger x scale extends it to the right only.
    sprite.pivot = {0, 0.5f};
    return sprite;
}

}  // namespace ingame_art
