/*
 * Turns a text, font and style into coloured quads in two lazy stages. The setters raise dirty_ on
 * a real change; layout() then sets the text again and raises layoutChanged_, which makes draw()
 * rebuild the vertices. Bounds queries go through layout() too, so they see pending changes before
 * anything is drawn.
 */
#include "platform/render/TextRenderer.h"

namespace engine::render {

void TextRenderer::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
}

void TextRenderer::setFont(std::shared_ptr<Font> font) {
    if (font == font_) return;
    font_ = std::move(font);
    dirty_ = true;
}

void TextRenderer::setStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    dirty_ = true;
}

void TextRenderer::setFontSize(float pixels) { setStyleMember(&TextStyle::fontSize, pixels); }

void TextRenderer::setCharacterSize(float unitsPerPixel) { setStyleMember(&TextStyle::characterSize, unitsPerPixel); }

void TextRenderer::setLineSpacing(float lines) { setStyleMember(&TextStyle::lineSpacing, lines); }

void TextRenderer::setAnchor(TextAnchor anchor) { setStyleMember(&TextStyle::anchor, anchor); }

void TextRenderer::setAlignment(TextAlignment alignment) { setStyleMember(&TextStyle::alignment, alignment); }

void TextRenderer::setFontStyle(FontStyle fontStyle) { setStyleMember(&TextStyle::fontStyle, fontStyle); }

void TextRenderer::setRichText(bool richText) { setStyleMember(&TextStyle::richText, richText); }

// Clearing dirty_ while raising layoutChanged_ passes the change on to the vertex stage. If a
// bounds query triggers the layout between two draws, the next draw still knows its vertices are
// stale.
const TextLayout& TextRenderer::layout() const {
    if (dirty_) {
        if (auto f = font())
            layout_.layout(*f, text_, style_);
        else
            layout_ = {};
        dirty_ = false;
        layoutChanged_ = true;
    }
    return layout_;
}

// Works in scratch_, so measuring another text leaves the drawn layout and both flags alone.
float TextRenderer::measureWidth(std::string_view text) const {
    auto f = font();
    if (!f) return 0;
    scratch_.layout(*f, text, style_);
    return scratch_.bounds().width;
}

Aabb TextRenderer::localBounds() const {
    const Rect& r = layout().bounds();
    return {{r.x, r.y, 0}, {r.xMax(), r.yMax(), 0}};
}

void TextRenderer::buildVertices(const Font& font, Color tint) {
    regular_.clear();
    bold_.clear();
    for (const GlyphQuad& q : layout_.quads()) {
        // When face(true) returns the font itself there is no second atlas, so bold quads join the
        // regular batch.
        std::vector<QuadVertex>& out = q.bold && &font.face(true) != &font ? bold_ : regular_;
        const Rect& b = q.box;
        const Rect& uv = q.uv;
        const Color c = tint * q.color;
        out.push_back({frameMatrix_.transformPoint({b.x, b.y, 0}), {uv.x, uv.y}, c});
        out.push_back({frameMatrix_.transformPoint({b.xMax(), b.y, 0}), {uv.xMax(), uv.y}, c});
        // The slant moves the top corners alone: a box from x 0 to 1 with slant 0.2 has its top
        // edge from 0.2 to 1.2.
        out.push_back({frameMatrix_.transformPoint({b.xMax() + q.slant, b.yMax(), 0}), {uv.xMax(), uv.yMax()}, c});
        out.push_back({frameMatrix_.transformPoint({b.x + q.slant, b.yMax(), 0}), {uv.x, uv.yMax()}, c});
    }
    builtMatrix_ = frameMatrix_;
    builtTint_ = tint;
    layoutChanged_ = false;
    ++vertexBuilds_;
}

void TextRenderer::draw(DrawContext& context) {
    auto f = font();
    // Calling layout() here also brings layoutChanged_ up to date, so it must come before the test
    // below.
    if (!f || layout().quads().empty()) return;
    const Material& material = drawMaterial();
    const Color tint = color() * material.color;
    // Positions and tint are baked into the vertices, so a moved or recoloured object needs new
    // ones even with the same layout.
    if (layoutChanged_ || tint != builtTint_ || frameMatrix_.m != builtMatrix_.m) buildVertices(*f, tint);
    if (!regular_.empty()) context.backend.drawQuads(regular_, f->atlas().get(), quadBlend(material));
    if (!bold_.empty()) context.backend.drawQuads(bold_, f->face(true).atlas().get(), quadBlend(material));
}

}  // namespace engine::render
