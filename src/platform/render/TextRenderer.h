#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace engine::render {

// Draws a text in the object's xy plane with a baked font (the default font unless one is set),
// tinted by its colour times its material's (the font's atlas stands in for the material's
// texture). A line is fontSize x characterSize units high. The layout is redone only when the
// text, font or style changes, and the vertices only when the layout, the tint or the placement does.
class TextRenderer : public Renderer {
public:
    using Base = Renderer;

    TextRenderer() : Renderer(true) {}
    explicit TextRenderer(std::string text) : Renderer(true), text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    // Keeps its buffer: a text no longer than any before it allocates nothing.
    void setText(std::string_view text);
    // The font drawn with: the one set, else the default font (null when even that is missing).
    std::shared_ptr<Font> font() const { return font_ ? font_ : defaultFont(); }
    void setFont(std::shared_ptr<Font> font);
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    void setFontSize(float pixels);
    void setCharacterSize(float unitsPerPixel);
    void setLineSpacing(float lines);
    void setAnchor(TextAnchor anchor);
    void setAlignment(TextAlignment alignment);
    void setFontStyle(FontStyle fontStyle);
    void setRichText(bool richText);

    // The width in local units that a text would take with this renderer's font and style.
    float measureWidth(std::string_view text) const;
    // How many times the glyph vertices were built: once per visible change, not once per frame.
    int vertexBuilds() const { return vertexBuilds_; }

    // The laid-out text (empty without a font); its bounds are the block in local units.
    const TextLayout& layout() const;

    void draw(DrawContext& context) override;

protected:
    Aabb localBounds() const override;
    bool followsContent() const override { return true; }

private:
    template <class T>
    void setStyleMember(T TextStyle::*member, T value) {
        if (style_.*member == value) return;
        style_.*member = value;
        dirty_ = true;
    }
    void buildVertices(const Font& font, Color tint);

    std::string text_;
    std::shared_ptr<Font> font_;
    TextStyle style_;
    mutable TextLayout layout_;
    mutable TextLayout scratch_;  // for measuring
    mutable bool dirty_ = true;
    mutable bool layoutChanged_ = true;  // since the vertices were built
    // The vertices of the upright and of the bold face, and what they were built for.
    std::vector<QuadVertex> regular_, bold_;
    Mat4 builtMatrix_;
    Color builtTint_;
    int vertexBuilds_ = 0;
};

}  // namespace engine::render
