/*
 * Turns each change of a button's state into one signal at most, the matching picture and a hit
 * box that is on in every state but Disabled. SetState is the one path for this: it stores the
 * state, asks signalFor which signal fits the pair of old and new state, invokes it, then lets
 * showPictures switch the objects. Enabling and disabling the component also adds the button to
 * the UIManager and removes it.
 */
#include "ui/framework/UIButton.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/HitBox2D.h"
#include "ui/framework/UIManager.h"

namespace {

using Signal = QRT::Core::Signal;

void setShown(const engine::Ref<engine::GameObject>& picture, bool shown) {
    if (engine::GameObject* object = picture.get()) object->setActive(shown);
}

// Two empty references do not count as the same object; the hiding that then follows does nothing
// on an empty one.
bool same(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b) {
    return a.get() && a.get() == b.get();
}

}  // namespace

UIButton::UIButton()
    : onPressedEvent(Signal::Create<UIButton>()),
      onReleaseEvent(Signal::Create<UIButton>()),
      onReleaseOutsideEvent(Signal::Create<UIButton>()),
      onMouseOverEvent(Signal::Create<UIButton>()),
      onMouseOutEvent(Signal::Create<UIButton>()),
      onEnableEvent(Signal::Create<UIButton>()),
      onDisableEvent(Signal::Create<UIButton>()) {}

// The state, the change counter and the touch data are left out, so a copy starts Disabled with no
// finger, whatever the original was doing, and its own awake brings it to Normal.
UIButton::UIButton(const UIButton& other)
    : IntrusiveListNode<UIButton>(other),
      normal(other.normal),
      onHover(other.onHover),
      onPressed(other.onPressed),
      disabled(other.disabled),
      resizeOffset(other.resizeOffset),
      minSize(other.minSize),
      inputLayer(other.inputLayer),
      besideAnyPopup(other.besideAnyPopup),
      onPressedEvent(other.onPressedEvent),
      onReleaseEvent(other.onReleaseEvent),
      onReleaseOutsideEvent(other.onReleaseOutsideEvent),
      onMouseOverEvent(other.onMouseOverEvent),
      onMouseOutEvent(other.onMouseOutEvent),
      onEnableEvent(other.onEnableEvent),
      onDisableEvent(other.onDisableEvent),
      shouldDisablePressSignal(other.shouldDisablePressSignal),
      shouldDisableReleaseSignal(other.shouldDisableReleaseSignal) {}

void UIButton::SetState(StateType value) {
    if (value == state_) return;
    // The counter only grows, which is how a nested change is noticed. If this change takes number
    // 1 and a handler calls SetState with another state, that one takes 2; back here 2 > 1, so the
    // outdated pictures and hit box setting of change 1 are skipped.
    const int thisChange = ++inStateChange_;
    const StateType from = state_;
    // The new state is taken before anyone is told: a handler that sets it again changes nothing,
    // and one that sets another state makes a change of its own from the new one.
    state_ = value;
    if (Signal* signal = signalFor(from, value)) signal->Invoke(this);
    // A handler changed the state again: that nested change has already been applied.
    if (inStateChange_ > thisChange) return;
    showPictures(value);
    if (engine::HitBox2D* box = hitBox()) box->setEnabled(value != StateType::Disabled);
}

Signal* UIButton::signalFor(StateType from, StateType to) {
    // The static switch holds back only buttons whose own shouldDisable flag is set. A null signal
    // silences the handlers, but the state, pictures and hit box still change.
    const bool pressAllowed = enablePressSignals || !shouldDisablePressSignal;
    const bool releaseAllowed = enableReleaseSignals || !shouldDisableReleaseSignal;
    // Leaving Disabled comes before the target state, so Disabled to Pressed fires onEnableEvent
    // and not onPressedEvent.
    if (from == StateType::Disabled) return &onEnableEvent;
    switch (to) {
        case StateType::Disabled: return &onDisableEvent;
        case StateType::Pressed: return pressAllowed ? &onPressedEvent : nullptr;
        // The old state tells the two meanings apart: Normal to MouseOver is a pointer coming in,
        // Pressed to MouseOver is a release on the button. Likewise below, MouseOver to Normal is
        // leaving and Pressed to Normal is a release outside.
        case StateType::MouseOver:
            if (from == StateType::Normal) return &onMouseOverEvent;
            return releaseAllowed ? &onReleaseEvent : nullptr;
        case StateType::Normal:
            if (from == StateType::MouseOver) return &onMouseOutEvent;
            return releaseAllowed ? &onReleaseOutsideEvent : nullptr;
    }
    return nullptr;
}

// Left to right, so when one object serves two states the later step wins.
void UIButton::showPictures(StateType value) {
    switch (value) {
        case StateType::Normal:
            setShown(normal, true);
            // When hover or pressed shares its object with the picture just shown, hiding it would
            // undo the line above.
            if (!same(onHover, normal)) setShown(onHover, false);
            if (!same(onPressed, onHover) && !same(onPressed, normal)) setShown(onPressed, false);
            setShown(disabled, false);
            break;
        case StateType::MouseOver:
            setShown(normal, false);
            setShown(onHover, true);
            if (!same(onPressed, onHover) && !same(onPressed, normal)) setShown(onPressed, false);
            setShown(disabled, false);
            break;
        case StateType::Pressed:
            setShown(normal, false);
            if (!same(onHover, onPressed)) setShown(onHover, false);
            setShown(onPressed, true);
            setShown(disabled, false);
            break;
        case StateType::Disabled:
            setShown(normal, false);
            setShown(onHover, false);
            if (!same(onPressed, onHover)) setShown(onPressed, false);
            setShown(disabled, true);
            break;
    }
}

engine::HitBox2D* UIButton::hitBox() const { return gameObject().getComponent<engine::HitBox2D>(); }

bool UIButton::Contains(engine::Vec3 worldPos) const {
    // A box that is off contains no point, so a Disabled button cannot be hit.
    const engine::HitBox2D* box = hitBox();
    return box && box->enabled() && box->contains(worldPos);
}

// The state starts as Disabled, so this is a real change: it fires onEnableEvent, shows the normal
// picture and turns the hit box on.
void UIButton::awake() { SetState(StateType::Normal); }

void UIButton::onEnable() {
    // A button left Pressed or MouseOver when it was switched off starts again from Normal; one
    // set to Disabled stays so.
    if (state_ != StateType::Disabled) SetState(StateType::Normal);
    if (UIManager* manager = UIManager::Get()) manager->AddButton(*this);
}

void UIButton::onDisable() {
    if (UIManager* manager = UIManager::Get()) manager->RemoveButton(*this);
}

void UIButton::remapReferences(const engine::ReferenceRemap& remap) {
    remap.remap(normal);
    remap.remap(onHover);
    remap.remap(onPressed);
    remap.remap(disabled);
    // The signals hold targets as well, so they go through the same remap as the pictures.
    for (Signal* signal : {&onPressedEvent, &onReleaseEvent, &onReleaseOutsideEvent, &onMouseOverEvent,
                           &onMouseOutEvent, &onEnableEvent, &onDisableEvent})
        signal->RemapTargets(remap);
}
