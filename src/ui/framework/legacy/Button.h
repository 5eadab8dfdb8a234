#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/math/QRTMatrix4x4.h"
#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Rect.h"
#include "ui/framework/legacy/BitmapFontText.h"

namespace QRT::UI {

// A button of the older system: one picture element per state and a caption. A transform set
// while the button is hidden waits, per state, until the button is shown again.
class Button {
public:
    enum class StateType : std::int32_t { Normal = 0, MouseOver = 1, Pressed = 2, Disabled = 3 };
    static constexpr int StateCount = 4;
    enum class Autoresize : std::int32_t { Fixed = 0, ExpandFromCenter = 1, ExpandRight = 2, ExpandLeft = 3 };

    Button();
    virtual ~Button() = default;

    StateType state = StateType::Normal;
    std::array<std::shared_ptr<UIElement>, StateCount> elements;  // any may be empty
    std::array<bool, StateCount> dirtyTransforms{};
    std::shared_ptr<BitmapFontText> text = std::make_shared<BitmapFontText>();
    bool visible = true;
    QRT::Math::QRTMatrix4x4 transform, invTransform;
    QRT::Core::Signal onPressed, onRelease, onReleaseOutside, onMouseOver, onMouseOut;
    engine::Vec2 textPadding;
    engine::render::Rect baseRect;
    Autoresize autoResize = Autoresize::Fixed;
    int inputLayer = 0;
    engine::render::Color textColor = engine::render::Color::white();
    engine::render::Color textDisabledColor = engine::render::Color::white();

    virtual const std::string& Text() const { return text->text; }
    virtual void SetText(std::string value) { text->text = std::move(value); }
    virtual void Destroy();

    void SetTransform(const QRT::Math::QRTMatrix4x4& m);
    // The state elements that exist, in state order, then the caption when it has a font.
    std::vector<std::shared_ptr<UIElement>> Elements() const;
    void SetVisibility(bool v);

private:
    std::shared_ptr<UIElement> current() const { return elements[static_cast<std::size_t>(state)]; }
};

}  // namespace QRT::UI
