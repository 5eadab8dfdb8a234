/*
 * Answers ad requests from memory: answer reads the address and hands back a delivery script, an
 * impression reply, a banner picture or an error. Delivery writes a script whose image and tracker
 * addresses point back at the same host, so following them comes through answer again and ends in
 * Banner or in the impression count. Banner paints on a Canvas, with lettering from a small
 * built-in font. The counts of deliveries, impressions and scripted failures carry over from one
 * request to the next.
 */
#include "platform/services/LocalAdServer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/codec/Png.h"

namespace engine::services {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

struct BannerStyle {
    std::string_view text;
    Rgb from, to, stripes;
};

constexpr std::array<BannerStyle, LocalAdServer::kBannerCount> kBanners = {{
    {"SPONSOR", {200, 30, 40}, {250, 140, 20}, {255, 220, 60}},
    {"YOUR AD HERE", {20, 60, 160}, {40, 170, 220}, {120, 230, 255}},
    {"AD SPACE", {20, 120, 50}, {150, 200, 40}, {230, 250, 120}},
}};

// Rows of a 5 by 7 glyph, the top row first, the leftmost column the highest of five bits.
struct Glyph {
    char letter;
    std::array<std::uint8_t, 7> rows;
};

// Holds just the letters that the texts in kBanners use; a new text with another letter needs its
// glyph here, or it shows a gap.
constexpr std::array<Glyph, 12> kGlyphs = {{
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
}};

const Glyph* GlyphOf(char letter) {
    for (const auto& glyph : kGlyphs)
        if (glyph.letter == letter) return &glyph;
    return nullptr;  // a space
}

class Canvas {
public:
    // Filling with 255 starts the picture opaque white. put writes three of a pixel's four bytes,
    // so alpha keeps this value.
    Canvas(int width, int height) : image_{width, height, codec::Bytes(static_cast<std::size_t>(width * height) * 4, 255)} {}

    void put(int x, int y, Rgb color) {
        // Clipping here lets block and text draw over the edges without checks of their own.
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
        auto* pixel = &image_.rgba[static_cast<std::size_t>(y * image_.width + x) * 4];
        pixel[0] = color.r;
        pixel[1] = color.g;
        pixel[2] = color.b;
    }
    void block(int x, int y, int size, Rgb color) {
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx) put(x + dx, y + dy, color);
    }
    // Letters of `scale` pixels a dot, centred on the picture.
    void text(std::string_view letters, int scale, Rgb color, int offset) {
        // Five columns of dots and one empty column between letters.
        constexpr int kAdvance = 6;
        // The last letter has no gap after it, hence the subtraction: 8 letters at scale 6 take 8
        // * 36 - 6 = 282 pixels, and on a width of 512 they start at 115.
        const int width = static_cast<int>(letters.size()) * kAdvance * scale - scale;
        const int left = (image_.width - width) / 2 + offset, top = (image_.height - 7 * scale) / 2 + offset;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const Glyph* glyph = GlyphOf(letters[i]);
            // A skipped character still takes up its place, since the position comes from i.
            if (!glyph) continue;
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (glyph->rows[static_cast<std::size_t>(row)] & (0x10 >> column))
                        block(left + (static_cast<int>(i) * kAdvance + column) * scale, top + row * scale, scale, color);
        }
    }
    codec::Image take() { return std::move(image_); }
    int width() const { return image_.width; }
    int height() const { return image_.height; }

private:
    codec::Image image_;
};

// Expects t from 0 to 1, which keeps the result between a and b; the fraction is cut off, so 200
// and 250 at 0.5 give 225.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
}

std::string_view PathOf(std::string_view url) {
    const auto scheme = url.find("://");
    const auto query = url.find('?');
    // The search starts behind the scheme's own slashes, which would otherwise pass for the start
    // of the path.
    const auto pathStart = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    // A slash found only behind the question mark belongs to the query, so such an address has no
    // path.
    if (pathStart == std::string_view::npos || pathStart > query) return {};
    return url.substr(pathStart, query == std::string_view::npos ? query : query - pathStart);
}

// Keeps the scheme in front of the host, so that Delivery can append a path and get a full
// address. Without a scheme the result is empty.
std::string HostOf(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    return std::string(url.substr(0, url.find_first_of("/?", scheme + 3)));
}

// The number after `key` in the address's query, or none.
std::optional<int> QueryNumber(std::string_view url, std::string_view key) {
    const auto query = url.find('?');
    if (query == std::string_view::npos) return std::nullopt;
    // Searching from the question mark on keeps the path from matching the key.
    auto at = url.find(key, query);
    if (at == std::string_view::npos) return std::nullopt;
    at += key.size();
    int value = 0;
    // Reading stops at the first character that is no digit, so "zoneid=7&cb=1" gives 7. No
    // digits, or a number too large for int, gives none.
    const auto [end, error] = std::from_chars(url.data() + at, url.data() + url.size(), value);
    if (error != std::errc() || end == url.data() + at) return std::nullopt;
    return value;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

codec::Bytes BytesOf(std::string_view text) { return codec::Bytes(text.begin(), text.end()); }

}  // namespace

codec::Image LocalAdServer::Banner(int number) {
    // Numbers out of range take the nearest banner: 7 draws the last one, -1 the first.
    const BannerStyle& style = kBanners[static_cast<std::size_t>(std::clamp(number, 0, kBannerCount - 1))];
    Canvas canvas(kBannerWidth, kBannerHeight);
    constexpr int kBorder = 10;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // Dividing by the width less one makes t exactly 1 in the last column, so the gradient
            // ends on the full `to` colour.
            const float t = static_cast<float>(x) / static_cast<float>(canvas.width() - 1);
            Rgb color{Mix(style.from.r, style.to.r, t), Mix(style.from.g, style.to.g, t), Mix(style.from.b, style.to.b, t)};
            // Stripes fill the part below row 192, 14 pixels of every 40; adding y to x shifts
            // them by one pixel a row, which makes them slant. The border is tested afterwards and
            // so covers them.
            if (y > canvas.height() * 3 / 4 && (x + y) % 40 < 14) color = style.stripes;
            if (x < kBorder || y < kBorder || x >= canvas.width() - kBorder || y >= canvas.height() - kBorder)
                color = {250, 250, 250};
            canvas.put(x, y, color);
        }
    constexpr int kScale = 6;
    canvas.text(style.text, kScale, {30, 30, 30}, 4);  // the shadow
    canvas.text(style.text, kScale, {255, 255, 255}, 0);
    return canvas.take();
}

// The markup sits inside a double-quoted script string, which is why its own quotes are written
// with a backslash.
std::string LocalAdServer::Delivery(const std::string& host, int zone) {
    // Zone 5 gets banner 5 % 3 = 2 on the first delivery and 6 % 3 = 0 on the second. The count is
    // shared by all zones.
    const std::string banner = std::to_string((zone + deliveries_++) % kBannerCount);
    const std::string zoneText = std::to_string(zone);
    std::string text = "document.write (\"<a href=\\'";
    text.append(host).append("/ads/www/delivery/ck.php?zoneid=").append(zoneText);
    text.append("\\' target=\\'_blank\\'><img src=\\'").append(host).append("/ads/www/images/banner").append(banner);
    text.append(".jpg\\' width=\\'512\\' height=\\'256\\' border=\\'0\\' /></a>");
    text.append("<div style=\\'visibility: hidden;\\'><img src=\\'").append(host);
    text.append("/ads/www/delivery/lg.php?bannerid=").append(banner).append("&amp;zoneid=").append(zoneText);
    // deliveries_ has already gone up, so the first script carries cb=1 and later ones differ from
    // it.
    text.append("&amp;cb=").append(std::to_string(deliveries_)).append("\\' width=\\'0\\' height=\\'0\\' /></div>\");\n");
    return text;
}

void LocalAdServer::answer(AdServerRequest& request, bool decodesImage) {
    const std::string& url = request.url();
    // Recorded before failures are dealt with, so requestedUrls also shows the requests that
    // failed.
    requested_.push_back(url);
    if (requested_.size() > kHistorySize) requested_.pop_front();
    if (failuresLeft_ > 0) {
        --failuresLeft_;
        request.fail(failureMessage_);
        return;
    }
    const std::string_view path = PathOf(url);
    // Tracker and click addresses carry a zoneid as well, so the end of the path has to rule them
    // out. A click address matches nothing below and ends in the 404.
    if (const auto zone = QueryNumber(url, "zoneid="); zone && !EndsWith(path, "lg.php") && !EndsWith(path, "ck.php")) {
        // A scripted text serves one delivery and is then cleared; deliveries_ stays as it was, so
        // the rotation of banners goes on where it stopped.
        std::string text = scriptedDelivery_ ? std::exchange(scriptedDelivery_, std::nullopt).value() : Delivery(HostOf(url), *zone);
        request.succeed(BytesOf(text));
        return;
    }
    if (EndsWith(path, "lg.php")) {
        ++impressions_;
        request.succeed(BytesOf("GIF89a"));
        return;
    }
    for (int banner = 0; banner < kBannerCount; ++banner) {
        std::string name = "/banner";
        name += std::to_string(banner);
        name += ".jpg";
        if (!EndsWith(path, name)) continue;
        codec::Image picture = Banner(banner);
        // A caller that wants a decoded image gets the picture itself with no bytes; others get
        // PNG data, although the name ends in .jpg.
        if (decodesImage) request.succeed({}, std::move(picture));
        else request.succeed(codec::encodePng(picture));
        return;
    }
    request.fail("HTTP 404 Not Found");
}

}  // namespace engine::services
