/*
 * Keeps one button chosen among those getComponentsInChildren finds. The release handler and
 * SetActiveButton both store the choice in lastActive_, let showChoice set every button's state
 * from it, then notify onChange. Choosing by release works only once awake has subscribed this
 * object to the buttons' release events.
 */
#include "ui/framework/UIToggleButton.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIGameLink.h"

UIToggleButton::UIToggleButton() : onChange(QRT::Core::Signal::Create<UIButton>()) {}

UIToggleButton::UIToggleButton(const UIToggleButton& other)
    : engine::Component(other), firstActive(other.firstActive), onChange(other.onChange) {}

void UIToggleButton::remapReferences(const engine::ReferenceRemap& remap) {
    remap.remap(firstActive);
    onChange.RemapTargets(remap);
}

int UIToggleButton::indexOf(const UIButton* button) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].get() == button) return static_cast<int>(i);
    return -1;
}

void UIToggleButton::collectButtons() {
    collected_ = true;
    // Clearing first keeps buttons from being listed twice, since SetActiveButton may collect them
    // before awake collects again.
    buttons_.clear();
    for (UIButton* button : gameObject().getComponentsInChildren<UIButton>()) buttons_.emplace_back(button);
}

void UIToggleButton::awake() {
    collectButtons();
    lastActive_ = nullptr;
    // A firstActive that is null or outside the group leaves nothing chosen, and the index keeps
    // its value.
    if (const int i = indexOf(firstActive.get()); firstActive && i >= 0) {
        lastActive_ = firstActive;
        currentActiveIdx_ = i;
    }
    for (const auto& button : buttons_) button->onReleaseEvent.AddTarget(&gameObject(), "UIToggleButton_OnRelease");
}

void UIToggleButton::showChoice() {
    for (const auto& ref : buttons_)
        if (UIButton* button = ref.get())
            button->SetState(button == lastActive_.get() ? UIButton::StateType::Disabled : UIButton::StateType::Normal);
}

void UIToggleButton::UIToggleButton_OnRelease(UIButton* btn) {
    // Without an installed link the release is accepted.
    if (const UIGameLink* game = UIGameLink::Installed(); game && game->ButtonsCantWork()) return;
    lastActive_ = btn;
    showChoice();
    onChange.Invoke(btn);
    currentActiveIdx_ = indexOf(btn);
}

void UIToggleButton::SetActiveButton(UIButton* button) {
    if (!collected_) collectButtons();
    lastActive_ = button;
    showChoice();
    onChange.Invoke(button);
}

void UIToggleButton::onEnable() { showChoice(); }
