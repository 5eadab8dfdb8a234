#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace engine::render {

// Draws a text in the object's xy plane with a baked font (the default font unless one is set),
// tinted by its colour times its material's (the font's atlas stands in for the material's
// texture). A line is fontSize x characterSize units high; the layout is redone only on a change.
class TextRenderer : public Renderer {
public:
    using Base = Renderer;

    TextRenderer() = default;
    explicit TextRenderer(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text);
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

    // The laid-out text (empty without a font); its bounds are the block in local units.
    const TextLayout& layout() const;

    bool isTransparent() const override { return true; }
    void draw(DrawContext& context) override;

protected:
    Aabb localBounds() const override;

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    TextStyle style_;
    mutable TextLayout layout_;
    mutable bool dirty_ = true;
    std::vector<QuadVertex> vertices_;
};

}  // namespace engine::render
