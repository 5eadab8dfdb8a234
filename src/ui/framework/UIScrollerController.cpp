/*
 * Advances a scroller's vertical offset frame by frame on the UI time source and wraps it to the
 * lower limit once it reaches the upper one. While the first finger is down, or without a
 * scroller, manager or time source, the frame does nothing.
 */
#include "ui/framework/UIScrollerController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScroller.h"

namespace {

// The first finger (the mouse drives it too): true while down, false once lifted, unchanged otherwise.
void followPrimaryPointer(bool& down) {
    for (const engine::Touch& touch : engine::input().touches()) {
        if (touch.fingerId != 0) continue;
        down = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
    }
}

}  // namespace

void UIScrollerController::awake() { scr_ = getComponent<UIScroller>(); }

void UIScrollerController::update() {
    followPrimaryPointer(isMovingUnderMouse_);
    UIScroller* scroller = scr_.get();
    const UIManager* manager = UIManager::Get();
    if (isMovingUnderMouse_ || !scroller || !manager || !manager->UITimeSource()) return;
    const float dt = manager->UITimeSource()->DeltaTime();
    // Squared speed is compared with the frame time: at dt 0.01, speeds below 0.1 count as slow,
    // so inertia is left to run out first.
    const auto slow = [&] { return scroller->OffsetVelocity().y * scroller->OffsetVelocity().y < dt; };
    if (slow()) scroller->SetOffset({0, scroller->Offset().y + dt * kClimbSpeed});
    if (slow() && scroller->Offset().y >= scroller->OffsetRect().yMax) scroller->SetOffset({0, scroller->OffsetRect().yMin});
}
