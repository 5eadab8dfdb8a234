#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UITextField;

// The free level-up button's dress: its diamond price, hidden while the first use is still to
// come (it is free), and its label.
class LevelUpWithDiamonds : public engine::Component {
public:
    static constexpr const char* kLabel = "LEVEL UP";

    static void describe(auto& c) {
        c.message("ShowDiamondsPrice", &LevelUpWithDiamonds::ShowDiamondsPrice);
        c.reference(&LevelUpWithDiamonds::diamondsPrice);
        c.reference(&LevelUpWithDiamonds::buttonText);
        c.reference(&LevelUpWithDiamonds::buttonTextStroke);
    }

    // Scene data.
    engine::Ref<engine::GameObject> diamondsPrice;
    engine::Ref<UITextField> buttonText, buttonTextStroke;

    void ShowDiamondsPrice();

    void start() override;

private:
    void SetLabel();
};
