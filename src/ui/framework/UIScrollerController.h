#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIScroller;

// Makes the scroller on its object climb by itself at half a unit per second (the credits),
// starting over from the top at the end, except while the primary pointer is down or the
// content is still moving fast.
class UIScrollerController : public engine::Component {
public:
    static constexpr float kClimbSpeed = 0.5f;

    void awake() override;
    void update() override;

private:
    engine::Ref<UIScroller> scr_;
    bool isMovingUnderMouse_ = false;
};
