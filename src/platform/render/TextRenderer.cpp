#include "platform/render/TextRenderer.h"

namespace engine::render {

void TextRenderer::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void TextRenderer::setFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    dirty_ = true;
}

void TextRenderer::setStyle(const TextStyle& style) {
    style_ = style;
    dirty_ = true;
}

void TextRenderer::setFontSize(float pixels) {
    style_.fontSize = pixels;
    dirty_ = true;
}

void TextRenderer::setCharacterSize(float unitsPerPixel) {
    style_.characterSize = unitsPerPixel;
    dirty_ = true;
}

void TextRenderer::setLineSpacing(float lines) {
    style_.lineSpacing = lines;
    dirty_ = true;
}

void TextRenderer::setAnchor(TextAnchor anchor) {
    style_.anchor = anchor;
    dirty_ = true;
}

void TextRenderer::setAlignment(TextAlignment alignment) {
    style_.alignment = alignment;
    dirty_ = true;
}

const TextLayout& TextRenderer::layout() const {
    if (dirty_) {
        if (auto f = font())
            layout_.layout(*f, text_, style_);
        else
            layout_ = {};
        dirty_ = false;
    }
    return layout_;
}

Aabb TextRenderer::localBounds() const {
    const Rect& r = layout().bounds();
    return {{r.x, r.y, 0}, {r.xMax(), r.yMax(), 0}};
}

void TextRenderer::draw(DrawContext& context) {
    auto f = font();
    if (!f || layout().quads().empty()) return;
    const Material& material = drawMaterial();
    Color tint = color() * material.color;
    vertices_.clear();
    for (const GlyphQuad& q : layout_.quads()) {
        const Rect& b = q.box;
        const Rect& uv = q.uv;
        vertices_.push_back({frameMatrix_.transformPoint({b.x, b.y, 0}), {uv.x, uv.y}, tint});
        vertices_.push_back({frameMatrix_.transformPoint({b.xMax(), b.y, 0}), {uv.xMax(), uv.y}, tint});
        vertices_.push_back({frameMatrix_.transformPoint({b.xMax(), b.yMax(), 0}), {uv.xMax(), uv.yMax()}, tint});
        vertices_.push_back({frameMatrix_.transformPoint({b.x, b.yMax(), 0}), {uv.x, uv.yMax()}, tint});
    }
    context.backend.drawQuads(vertices_, f->atlas().get(), quadBlend(material));
}

}  // namespace engine::render
