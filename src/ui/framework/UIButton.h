#pragma once

#include <cstdint>

#include "core/IntrusiveListNode.h"
#include "core/Signal.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class HitBox2D;
}  // namespace engine

// The touch target of the UI: a hit box on its own object and up to four pictures, one per state.
// The UIManager sets State from the touches; each change fires one of seven signals with the button.
class UIButton : public IntrusiveListNode<UIButton> {
public:
    using Base = IntrusiveListNode<UIButton>;

    enum class StateType : std::int32_t { Normal = 0, MouseOver = 1, Pressed = 2, Disabled = 3 };

    // Per-frame switches, cleared and set again by the manager's button pass, so that within one
    // frame only the first touch that begins, ends or is cancelled fires press and release signals.
    static inline bool enablePressSignals = true;
    static inline bool enableReleaseSignals = true;

    UIButton();
    UIButton(const UIButton& other);

    // Pictures of each state (scene data); any may be none, several may be the same object.
    engine::Ref<engine::GameObject> normal, onHover, onPressed, disabled;
    // Margins in base pixels around a text that resizes the button, and its smallest size then.
    struct RectOffset {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    RectOffset resizeOffset;
    engine::Vec2 minSize;
    int inputLayer = 0;  // priority among overlapping buttons; higher wins
    // A shared bar's button that stays usable beside any popup in front (outside its drawn
    // content), not only beside those that keep the bars beside them. Scene data.
    bool besideAnyPopup = false;

    QRT::Core::Signal onPressedEvent, onReleaseEvent, onReleaseOutsideEvent, onMouseOverEvent, onMouseOutEvent,
        onEnableEvent, onDisableEvent;

    engine::Vec2 mouseOrTouchPosition;   // pixels, of the touch that last pressed, released or cancelled it
    int touchFingerId = -1;              // finger of the touch that last pressed it
    bool shouldDisablePressSignal = true;    // the press signal obeys enablePressSignals
    bool shouldDisableReleaseSignal = true;  // the release signals obey enableReleaseSignals

    StateType State() const { return state_; }
    void SetState(StateType value);
    // Whether the button's hit box contains the point (its x and y).
    bool Contains(engine::Vec3 worldPos) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    QRT::Core::Signal* signalFor(StateType from, StateType to);
    void showPictures(StateType value);
    engine::HitBox2D* hitBox() const;

    StateType state_ = StateType::Disabled;
    int inStateChange_ = 0;
};
