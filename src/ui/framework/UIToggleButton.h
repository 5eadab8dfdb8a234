#pragma once

#include <vector>

#include "core/Signal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIButton;

// A group of buttons of which one is chosen: the chosen one shows Disabled (so it cannot be
// pressed again), the others Normal. Releasing another button chooses it.
class UIToggleButton : public engine::Component {
public:
    static void describe(auto& c) { c.message("UIToggleButton_OnRelease", &UIToggleButton::UIToggleButton_OnRelease); }

    UIToggleButton();
    UIToggleButton(const UIToggleButton& other);

    engine::Ref<UIButton> firstActive;  // scene data: the button chosen at first
    QRT::Core::Signal onChange;          // with the newly chosen button

    bool IsActiveButton(const UIButton* button) const { return button && lastActive_.get() == button; }
    void SetActiveButton(UIButton* button);
    int CurrentActiveIdx() const { return currentActiveIdx_; }

    void awake() override;
    void onEnable() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    void UIToggleButton_OnRelease(UIButton* btn);
    void collectButtons();
    void showChoice();
    int indexOf(const UIButton* button) const;

    int currentActiveIdx_ = 0;
    std::vector<engine::Ref<UIButton>> buttons_;
    engine::Ref<UIButton> lastActive_;
    bool collected_ = false;
};
