#pragma once

#include "core/IntrusiveListNode.h"
#include "core/Signal.h"

// A full screen of the UI. Hidden from its wake step on; the UIManager shows it when it becomes
// the active page and fires onExit before hiding it again.
class UIPage : public IntrusiveListNode<UIPage> {
public:
    using Base = IntrusiveListNode<UIPage>;

    UIPage();
    UIPage(const UIPage& other);

    QRT::Core::Signal onEnter;  // each time the page's object is switched on, except while it wakes
    QRT::Core::Signal onExit;   // fired by the manager when it leaves the page
    bool showOnAwake = false;   // scene data

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    bool awakeGuard_ = false;
};
