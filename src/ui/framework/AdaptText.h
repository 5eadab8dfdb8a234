#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UITextField;

// Gives the text field on its object a smaller size while its text is longer than a count of characters.
class AdaptText : public engine::Component {
public:
    // Scene data.
    int CharCount = 0;
    int WantedSize = 0;

    void awake() override;
    void update() override;

private:
    int defaultSize_ = 0;
    engine::Ref<UITextField> textfield_;
};
