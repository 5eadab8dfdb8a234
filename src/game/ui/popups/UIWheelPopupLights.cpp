// The prize wheel's lights: the idle chase of six rim dots, the slice show, the swipes that
// start a spin and the wheel following the finger while idle.
#include <cmath>

#include "data/PlayerPersistentData.h"
#include "game/ui/popups/UIWheelActiveElement.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIManager.h"

namespace {

// OnRotateDotsExec compares this with master time and needs strictly more, so the slice show steps
// at most about five times a second.
constexpr double kSliceBlinkSeconds = 0.2;
// The share of the UI camera's pixel height a swipe must exceed before its release can spin: on a
// 2000 pixel high screen, more than 200 pixels.
constexpr float kMinSwipeScreenHeights = 0.1f;

void Light(engine::GameObject* object, bool lit) {
    if (!object) return;
    if (auto* element = object->getComponent<UIWheelActiveElement>()) element->ShowLit(lit);
}

// The sign tells the turning direction with y pointing up: from (0, 1) to (1, 0) gives 0 * 0 - 1 *
// 1 = -1, which is clockwise.
float Cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }

// Unsigned angle in degrees, 0 to 180. Using atan2 on cross and dot means the vectors need no
// normalising: (2, 0) and (0, 5) give 90.
float AngleBetween(engine::Vec2 a, engine::Vec2 b) {
    return std::abs(std::atan2(Cross(a, b), a.x * b.x + a.y * b.y)) * engine::kRadToDeg;
}

}  // namespace

void UIWheelPopup::ShowSlice(int slice, bool lit) {
    if (slice >= 0 && slice < kSlices) Light(slices[static_cast<std::size_t>(slice)].get(), lit);
}

void UIWheelPopup::ResetSlices() {
    for (int slice = 0; slice < kSlices; ++slice) ShowSlice(slice, false);
}

void UIWheelPopup::OnRotateDotsEnter() { ACTIVATE_LIGHTS = false; }

// Puts out the dots DotChase left lit but keeps their indexes, so the chase goes on from the same
// places when the state is entered again.
void UIWheelPopup::OnRotateDotsExit() {
    for (int dot : movingDotsIndexes) Light(dots[static_cast<std::size_t>(dot)].get(), false);
    ResetSlices();
    ACTIVATE_LIGHTS = true;
}

void UIWheelPopup::OnRotateDotsExec() {
    UpdateKinematic();
    DotChase();
    if (SharedUI::MasterTotalTime() - sliceBlinkTimer > kSliceBlinkSeconds) RandomSliceBlink();
}

void UIWheelPopup::DotChase() {
    dotsFrequencyTimer -= engine::time().deltaTime;
    if (dotsFrequencyTimer > 0) return;
    // The timer restarts at the full interval and drops any overshoot, so a long frame moves the
    // dots one step, not several.
    dotsFrequencyTimer = dotsFrequency;
    for (int& dot : movingDotsIndexes) {
        Light(dots[static_cast<std::size_t>(dot)].get(), false);
        dot = (dot + 1) % kDots;
        Light(dots[static_cast<std::size_t>(dot)].get(), true);
    }
}

// Alternates odd and even slices until r comes up 0, one call in 25; then a single light runs from
// slice 0 to the last. During the run r is ignored, because currBlinkSlice is above 0.
void UIWheelPopup::RandomSliceBlink() {
    const int r = random->Range(0, 25);
    sliceBlinkTimer = SharedUI::MasterTotalTime();
    if (currBlinkSlice == kSlices) currBlinkSlice = 0;
    if (currBlinkSlice == 0 && r != 0) {
        for (int slice = 0; slice < kSlices; ++slice) ShowSlice(slice, (slice % 2 == 1) == alternate);
        alternate = !alternate;
        return;
    }
    // The run puts out only the slice behind it, so slices left lit by the alternating pattern
    // stay lit until the light has passed them.
    if (currBlinkSlice > 0) ShowSlice(currBlinkSlice - 1, false);
    ShowSlice(currBlinkSlice, true);
    ++currBlinkSlice;
}

// ---- Swipes

void UIWheelPopup::UpdateDragArea() {
    // The drag area is a square in screen pixels around the wheel's centre, its half side being
    // the distance to the label. Centre (400, 600) and label (400, 900) give r = 300, minimum
    // (100, 300) and size 600 by 600.
    const UIManager* ui = UIManager::Instance();
    const engine::render::Camera* camera = ui ? ui->UICamera() : nullptr;
    const engine::GameObject* wheel = SharedUI::Child(gameObject(), "content/wheel");
    const engine::GameObject* label = SharedUI::Child(gameObject(), "content/wheel/bg_label");
    if (!camera || !wheel || !label) return;
    const engine::Vec3 c = camera->worldToScreenPoint(wheel->transform().position());
    const engine::Vec3 edge = camera->worldToScreenPoint(label->transform().position());
    const float r = std::hypot(edge.x - c.x, edge.y - c.y);
    spinDragAreaCenterPos = {c.x, c.y};
    spinDragAreaMin = {c.x - r, c.y - r};
    spinDragAreaSize = {2 * r, 2 * r};
    spinDragAreaInitialized = true;
}

void UIWheelPopup::update() {
    if (!spinDragAreaInitialized) UpdateDragArea();
    if (isWheelRotating || State() != WheelStates::RotateDots) {
        // Dropping the finger here means a swipe begun before a spin cannot count once the wheel
        // is idle again.
        fingerOnSpinArea = -1;
        swipeDist = 0;
        return;
    }
    const UIManager* ui = UIManager::Instance();
    if (!ui || ui->FrontPopup() != this || ui->disableInputs) return;
    UpdateDragArea();
    HandleSwipes();
}

void UIWheelPopup::HandleSwipes() {
    // Cleared on each call, so a finger that rests or has left gives the motor a speed of 0.
    followAngle = 0;
    bool released = false;
    float releasedPath = 0;
    const auto forget = [this] {
        fingerOnSpinArea = -1;
        swipeDist = 0;
    };
    const auto clockwise = [this](engine::Vec2 from, engine::Vec2 to) {
        return Cross(from - spinDragAreaCenterPos, to - spinDragAreaCenterPos) <= 0;
    };
    if (!SharedUI::IsInTransition()) {
        const auto& touches = engine::input().touches();
        for (std::size_t i = 0; i < touches.size() && i < 4; ++i) {
            const engine::Touch& touch = touches[i];
            if (touch.fingerId < 0) continue;
            const engine::Vec2 at = touch.position;
            const bool inside = at.x >= spinDragAreaMin.x && at.y >= spinDragAreaMin.y &&
                                at.x <= spinDragAreaMin.x + spinDragAreaSize.x && at.y <= spinDragAreaMin.y + spinDragAreaSize.y;
            const bool tracked = touch.fingerId == fingerOnSpinArea;
            // A finger is picked up when it begins, or when it moves while none is tracked, as
            // when it slides in from outside. A second finger beginning inside takes over from the
            // first.
            if ((touch.phase == engine::TouchPhase::Began ||
                 (touch.phase == engine::TouchPhase::Moved && !tracked && fingerOnSpinArea < 0)) && !tracked) {
                if (inside) {
                    fingerOnSpinArea = touch.fingerId;
                    swipeDist = 0;
                    swipePrevPos = at;
                    noSpinPopupShowed = false;
                }
            } else if (tracked && touch.phase == engine::TouchPhase::Moved) {
                if (clockwise(swipePrevPos, at)) {
                    followAngle = AngleBetween(swipePrevPos - spinDragAreaCenterPos, at - spinDragAreaCenterPos);
                    swipeDist += std::hypot(at.x - swipePrevPos.x, at.y - swipePrevPos.y);
                    swipePrevPos = at;
                } else {
                    // A counterclockwise move ends the swipe; the same finger can be picked up
                    // again on its next move, with its path back at 0.
                    forget();
                }
            } else if (tracked && (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
                released = clockwise(swipePrevPos, at);
                releasedPath = swipeDist + std::hypot(at.x - swipePrevPos.x, at.y - swipePrevPos.y);
                forget();
            }
        }
    }
    if (released) {
        const float path = releasedPath;
        if (PlayerPersistentData::Instance().ExtraSpin() > 0) {
            const engine::Rigidbody2D* wheel = wheelRb.get();
            // The speed is read from the wheel's body, which has been following the finger, not
            // from the touch itself.
            const float velocity = wheel ? std::abs(wheel->angularVelocity()) : 0;
            const UIManager* ui = UIManager::Instance();
            const engine::render::Camera* camera = ui ? ui->UICamera() : nullptr;
            const float screenHeight = camera ? static_cast<float>(camera->pixelHeight()) : 0;
            if (velocity > minAngularVelocity && path > kMinSwipeScreenHeights * screenHeight) {
                StartSwipeSpin(velocity);
                // Leaves before SetMotor below, which would put the follow speed over the spin
                // just started.
                return;
            }
        } else if (!noSpinPopupShowed) {
            // Limits the popup to one per pickup; picking up a finger clears the flag.
            noSpinPopupShowed = true;
            ShowNoMoreSpinPopup(true);
        }
    }
    const float dt = engine::time().deltaTime;
    // Turns this frame's angle into degrees per second: 3 degrees in 0.02 s gives 150. A zero dt
    // would divide by zero, so it gives 0.
    SetMotor(dt > 0 ? followAngle / dt : 0);
}
