#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace engine {
class GameObject;
}
class UIButton;
class UITextField;

// The publisher's button of the web build: its text changes colour on hover, and an arrow, when
// it has one, follows 30 sprite pixels right of the text whatever the text's length.
class UITavrixBtn : public engine::Component {
public:
    static constexpr float arrowGapPixels = 30;

    static void describe(auto& c) {
        c.message("TavrixMouseOver", &UITavrixBtn::TavrixMouseOver);
        c.message("TavrixMouseOut", &UITavrixBtn::TavrixMouseOut);
    }

    // Scene data.
    std::optional<engine::render::Sprite> arrow, arrowOver;
    engine::render::Color textColorOver = engine::render::Color::white();

    void TavrixMouseOver(UIButton* button);
    void TavrixMouseOut(UIButton* button);

    engine::GameObject* ArrowObject() const { return arrowGO.get(); }
    engine::GameObject* ArrowOverObject() const { return arrowOverGO.get(); }

    void awake() override;
    void update() override;

private:
    void CreateArrows();
    engine::GameObject& CreateArrow(const char* name, const std::optional<engine::render::Sprite>& sprite);
    void ShowHover(bool hover, engine::render::Color color);

    engine::Ref<UIButton> button;
    engine::Ref<UITextField> textField;
    engine::render::Color textColor = engine::render::Color::white();
    float pixelsToUnit = 0;  // world units per sprite pixel
    engine::Ref<engine::GameObject> arrowGO, arrowOverGO;
};
