#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IntrusiveListNode.h"
#include "core/Signal.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldBounds.h"
#include "platform/render/Color.h"
#include "platform/render/ColorTarget.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Rect.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextRenderer.h"

namespace engine {
class GameObject;
}

class UIButton;
class UINineSlice;

// Lets animation tracks colour a text field whose own member is named `color`.
class AnimatedTextColor : public engine::render::ColorTarget {
public:
    engine::render::Color color() const final { return AnimatedColor(); }
    void setColor(engine::render::Color value) final { SetAnimatedColor(value); }

protected:
    virtual engine::render::Color AnimatedColor() const = 0;
    virtual void SetAnimatedColor(engine::render::Color value) = 0;
};

// One text on a UI object, drawn by a text renderer on a hidden object of its own that it keeps
// aligned with itself. It sizes the text in base pixels, anchors it in a width x height box around
// its pivot, wraps it to the box, shrinks it to fit and can resize the button it sits on around it.
// Game code sets `text` and calls ApplyParameters, or marks the field dynamic.
// Animation tracks reach its colour and alpha.
class UITextField : public IntrusiveListNode<UITextField>, public AnimatedTextColor {
public:
    using Base = IntrusiveListNode<UITextField>;

    enum class ApplyTypes : std::int32_t { APPLY_ON_CHANGE = 0, ALWAYS_APPLY = 1 };
    // Where a line may break when wrapping.
    static constexpr std::array<char32_t, 8> lineEndingChars{U'\n', U'\t', U' ', U'.', U',', U';', U':', U'-'};

    UITextField();
    UITextField(const UITextField& other);

    // Scene data.
    std::string text;
    std::shared_ptr<engine::render::Font> font;  // without one nothing is drawn
    std::shared_ptr<engine::render::Material> material;
    engine::render::FontStyle style = engine::render::FontStyle::Normal;
    int size = 8;          // base pixels
    float scaling = 0.5f;  // drawn size over font size
    float lineSpacing = 1;
    engine::render::Color color = engine::render::Color::white();
    engine::render::TextAnchor alignment = engine::render::TextAnchor::UpperLeft;
    bool wordWrap = false;  // rich-text tags are read only while this is off
    bool dynamic = false;   // picks up text changes and follows the object every frame
    bool scaleToFit = false;
    float width = 1, height = 1;
    engine::Vec2 pivot;  // the box spans from -pivot to -pivot + (width, height)
    bool resizeButton = false;
    int sortingLayerID = 0, sortingOrder = 0;
    ApplyTypes ApplyParametersType = ApplyTypes::APPLY_ON_CHANGE;
    QRT::Core::Signal onResize;  // with the field, after it resized its button

    void ApplyParameters(bool fontChanged = false);
    // Places the drawn text where the object is now (a static text is placed once, when made).
    void FollowObject() { PlaceText(); }
    void SetSortingLayer(int layer);
    // What animation tracks change: the drawn text follows at once.
    engine::render::Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(engine::render::Color value) override;
    void UpdateText();
    // The drawn text's rectangle: centred on the renderer, sized without the object's scale.
    engine::render::Rect GetTextBounds() const;
    engine::Aabb GetRendererBounds() const;

    // Line height in local units before any fitting: scaling x size / pixels per unit.
    float BaseCharacterSize() const;
    // What the renderer shows (the wrapped text), and the line height it draws at.
    const std::string& DisplayedText() const;
    float CharacterSize() const { return characterSize_; }
    engine::render::TextRenderer* TextMesh() const { return textMesh_.get(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    void CreateTextMesh();
    void measureGlyphWidths();
    float charWidth(char32_t c);
    void FitToWidth(float w);
    void wrapLine(std::string_view line, float w);
    void setDisplayed();
    void setCharacterSize(float size);
    float GetCharacterSize() const;
    void PlaceText();
    void ResizeButton();
    void show(bool shown);

    engine::Ref<engine::GameObject> textGO_;
    engine::Ref<engine::render::TextRenderer> textMesh_;
    std::map<char32_t, float> charSize_;
    engine::Ref<UIButton> parentButton_;
    std::vector<engine::Ref<UINineSlice>> buttonNineSlices_;
    std::string textBuilder_, wordBuilder_;
    bool awakeCalled_ = false;
    std::string prevText_;
    float characterSize_ = 0;
};
