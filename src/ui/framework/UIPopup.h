#pragma once

#include "core/IntrusiveListNode.h"
#include "core/Signal.h"

// A window stacked over the pages. Hidden from its wake step on; the UIManager shows and hides
// it as the popup stack changes. While it is in the stack a popup that pauses the game keeps
// the master time source paused.
class UIPopup : public IntrusiveListNode<UIPopup> {
public:
    using Base = IntrusiveListNode<UIPopup>;

    UIPopup();
    UIPopup(const UIPopup& other);

    QRT::Core::Signal onShow;             // each time its object is switched on, except while it wakes
    QRT::Core::Signal onHide;             // each time its object is switched off, except while it wakes
    QRT::Core::Signal onRemoveFromStack;  // when it leaves the stack (pop or removal)
    bool showOnAwake = false;             // scene data
    bool pausesGame = true;               // scene data
    // Touches go on to what lies below it (a caption over the run); otherwise, while it is the
    // front popup, only its own buttons and scrollers take them. Scene data.
    bool passesTouches = false;
    // While it holds the touches, the shared bars beside the pages (home, the bottom buttons) still
    // take those outside its drawn content: for the popups that they lead out of. Beside any other
    // popup only the bar buttons that say so do (UIButton::besideAnyPopup), so that no bar changes
    // the page under a message and leaves it over the next page. Scene data.
    bool barsBeside = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    bool awakeGuard_ = false;
};
