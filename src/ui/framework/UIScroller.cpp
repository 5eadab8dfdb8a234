/*
 * Scrolls content inside a window by moving one child, the offset node, that holds all the
 * elements. Content bounds are measured with that node at zero, computeLimits turns them into
 * offset ranges, and UpdateScroller applies velocity, clamps the offset and places the node each
 * frame. Springs then change the velocity to pull the offset back into its rest range or onto a
 * snap target. Buttons in the content are tracked so that a drag can take them out of play and
 * give them back. Elements are added in bulk between BeginAddElements and EndAddElements.
 */
#include "ui/framework/UIScroller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Asserts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Renderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kStopSpeedSquared = 0.16f;  // below speed 0.4 the content stops dead
// Within this distance of a snap target the offset is set onto it, so the spring does not creep or
// oscillate around the target.
constexpr float kSnapReached = 0.01f;
constexpr float kMinFrameStep = 0.00001f;

UIScroller::Area emptyArea() {
    constexpr float big = std::numeric_limits<float>::max();
    return {big, big, 0, 0};  // the right and top edges start at 0, so they never end below it
}

// Axis 0 is x and 1 is y, so the snap and spring code can serve both with one body.
float axis(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
void setAxis(Vec2& v, int a, float value) { (a == 0 ? v.x : v.y) = value; }

// a may be larger than b: inverseLerp(2.4, 0, 1.2) is 0.5. Equal ends return 0 instead of dividing
// by zero.
float inverseLerp(float a, float b, float value) {
    if (a == b) return 0;
    return std::clamp((value - a) / (b - a), 0.f, 1.f);
}
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

// Critically damped smoothing of `current` toward `target`, its velocity kept in `velocity`.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float step) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * step;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limits how far one call looks ahead, which in effect caps the speed near maxSpeed.
    const float delta = std::clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - delta;
    const float k = (velocity + omega * delta) * step;
    velocity = (velocity - omega * k) * e;
    float result = clampedTarget + (delta + k) * e;
    // True when the result has passed the target, or when current already equals it. Going from 0
    // toward 1 with a result of 1.2 returns 1 and zeroes the velocity. The step must be above zero
    // for the division.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = (result - target) / step;
    }
    return result;
}

}  // namespace

UIScroller::UIScroller()
    : onSnapDataChangedEvent(QRT::Core::Signal::Create<UIScroller>()), onClickEvent(QRT::Core::Signal::Create<Vec2>()) {
    mTotalArea_ = emptyArea();
}

// Takes the settings, the signals, the window and the offsetNode reference, which remapReferences
// hands to the remap. Offset, velocity, button lists and measured content are left out, because
// awake sets them up for the copy.
UIScroller::UIScroller(const UIScroller& other)
    : IntrusiveListNode<UIScroller>(other),
      inputLayer(other.inputLayer),
      mSpringK(other.mSpringK),
      mSpringBounce(other.mSpringBounce),
      mSpringRebound(other.mSpringRebound),
      mDamping(other.mDamping),
      xDragSets(other.xDragSets),
      yDragSets(other.yDragSets),
      snapStartXInterval(other.snapStartXInterval),
      snapEndXInterval(other.snapEndXInterval),
      snapStartYInterval(other.snapStartYInterval),
      snapEndYInterval(other.snapEndYInterval),
      dampTime(other.dampTime),
      maxSpeed(other.maxSpeed),
      inputVelMult(other.inputVelMult),
      textfieldBoundsControl(other.textfieldBoundsControl),
      onSnapDataChangedEvent(other.onSnapDataChangedEvent),
      onClickEvent(other.onClickEvent),
      offsetNode(other.offsetNode),
      mTotalArea_(emptyArea()),
      mSnapSpace_(other.mSnapSpace_),
      mScrollArea_(other.mScrollArea_) {}

void UIScroller::remapReferences(const engine::ReferenceRemap& remap) {
    remap.remap(offsetNode);
    onSnapDataChangedEvent.RemapTargets(remap);
    onClickEvent.RemapTargets(remap);
}

engine::Transform* UIScroller::node() const {
    engine::GameObject* object = offsetNode.get();
    return object ? &object->transform() : nullptr;
}

// ---- Waking, enabling ----

void UIScroller::awake() {
    // The active springs start at full strength. Only a drag sets them to zero, after which
    // springStep ramps them up again.
    mActiveSpringK_ = mSpringK;
    mActiveSpringBounce_ = mSpringBounce;
    mActiveSpringRebound_ = mSpringRebound;
    mActiveSpringKVel_ = mActiveSpringBounceVel_ = mActiveSpringReboundVel_ = 0;
    damping_ = mDamping;
    // Kept apart from inputLayer so that later changes to that field do not shift the layers given
    // to the buttons.
    startInputLayer_ = inputLayer;
    if (!offsetNode) {
        engine::GameObject& created = engine::createObject("offsetNode", &transform());
        created.transform().setPosition(transform().position());
        created.transform().setRotation(transform().rotation());
        created.transform().setLocalScale(Vec3::one());
        offsetNode = &created;
    }
    collectButtons(true);
    engine::Transform& content = *node();
    // A copy of the list, since setParent takes children away from this transform during the loop.
    const std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children)
        if (child != &content) child->setParent(&content, true);
    // Bounds are measured in the scroller's space, so the node must be at zero; otherwise the
    // current scroll would be counted as part of the content's position.
    content.setLocalPosition({0, 0, 0});
    offset_ = {0, 0};
    measureContentArea();
    elementCount_ = content.childCount();
    fitCollider();
}

void UIScroller::onEnable() {
    if (engine::Transform* content = node()) {
        content->gameObject().setActive(true);
        refreshIfContentChanged(true);
    }
    if (UIManager* manager = UIManager::Get()) manager->AddScroller(*this);
}

void UIScroller::onDisable() {
    if (engine::Transform* content = node()) {
        refreshIfContentChanged(false);
        content->gameObject().setActive(false);
    }
    if (UIManager* manager = UIManager::Get()) manager->RemoveScroller(*this);
}

// Content added or removed by other code: buttons and area measured again from the start. With
// keepRecorded the buttons take the layers recorded before, by position; one without keeps its own.
void UIScroller::refreshIfContentChanged(bool keepRecorded) {
    engine::Transform& content = *node();
    // The child count is the only sign of change looked at, so code that adds children itself
    // updates elementCount_ to avoid a full new measurement.
    if (content.childCount() == elementCount_) return;
    elementCount_ = content.childCount();
    if (keepRecorded) {
        const std::vector<int> recorded = scrButtonsInputLayers_;
        collectButtons(false);
        for (std::size_t i = 0; i < scrButtonsList_.size() && i < recorded.size(); ++i) {
            scrButtonsInputLayers_[i] = recorded[i];
            scrButtonsList_[i]->inputLayer = recorded[i] + startInputLayer_;
        }
    } else {
        collectButtons(true);
    }
    // Zeroed for measuring only. offset_ is kept, and the next UpdateScroller puts the node back
    // in its scrolled place.
    content.setLocalPosition({0, 0, 0});
    measureContentArea();
}

// ---- Buttons ----

// Every button below the scroller, with its layer of now; setLayers puts each above the scroller's.
void UIScroller::collectButtons(bool setLayers) {
    scrButtonsList_.clear();
    scrButtonsInputLayers_.clear();
    appendButtonsOf(gameObject(), setLayers);
}

void UIScroller::appendButtonsOf(engine::GameObject& element, bool raiseLayers) {
    for (UIButton* button : element.getComponentsInChildren<UIButton>(true)) {
        scrButtonsList_.emplace_back(button);
        // Records the layer before raising it. A button on layer 2 in a scroller on layer 10 is
        // recorded as 2 and works on 12.
        scrButtonsInputLayers_.push_back(button->inputLayer);
        if (raiseLayers) button->inputLayer += startInputLayer_;
    }
}

// Starting a drag drops the springs to zero, so they do not pull hard the moment the finger lifts,
// and resets enabled buttons to Normal on layer -1. Ending it gives the buttons their recorded
// layer plus the scroller's. Repeated calls with the same value do nothing.
void UIScroller::SetIsDragging(bool dragging) {
    if (dragging == isDragging_) return;
    isDragging_ = dragging;
    if (dragging) {
        mActiveSpringK_ = mActiveSpringBounce_ = mActiveSpringRebound_ = 0;
        mActiveSpringKVel_ = mActiveSpringBounceVel_ = mActiveSpringReboundVel_ = 0;
        for (const auto& ref : scrButtonsList_) {
            UIButton* button = ref.get();
            if (!button || button->State() == UIButton::StateType::Disabled) continue;
            button->inputLayer = -1;
            button->SetState(UIButton::StateType::Normal);
        }
        return;
    }
    for (std::size_t i = 0; i < scrButtonsList_.size(); ++i)
        if (UIButton* button = scrButtonsList_[i].get()) button->inputLayer = scrButtonsInputLayers_[i] + startInputLayer_;
}

// ---- Areas and limits ----

void UIScroller::measureContentArea() {
    mTotalArea_ = emptyArea();
    if (engine::Transform* content = node())
        for (engine::Transform* child : content->children()) addBoundsOf(child->gameObject());
    // The empty area has a negative size, so this is the case where nothing was measured. Using
    // the window as content makes the rest range zero on both axes.
    if (mTotalArea_.width() < 0 || mTotalArea_.height() < 0)
        mTotalArea_ = {mScrollArea_.x, mScrollArea_.y, mScrollArea_.xMax(), mScrollArea_.yMax()};
    computeLimits(true);
}

void UIScroller::addBoundsOf(engine::GameObject& element) {
    // A nine-slice draws through renderers on a holder outside this hierarchy, so the renderer
    // loop below would miss it and its bounds are asked for directly.
    for (const UINineSlice* slice : element.getComponentsInChildren<UINineSlice>()) addBox(slice->GetBounds());
    if (textfieldBoundsControl)
        for (const UITextField* field : element.getComponentsInChildren<UITextField>()) addBox(field->GetRendererBounds());
    for (const engine::render::Renderer* renderer : element.getComponentsInChildren<engine::render::Renderer>())
        addBox(renderer->worldBounds());
}

// Only ever grows the area. Corners are taken into the scroller's local space, so the result fits
// the window even if the scroller is moved, turned or scaled; depth is ignored.
void UIScroller::addBox(const engine::Aabb& box) {
    const float z = box.min.z;
    for (Vec3 corner : {Vec3{box.min.x, box.min.y, z}, Vec3{box.max.x, box.min.y, z}, Vec3{box.min.x, box.max.y, z},
                        Vec3{box.max.x, box.max.y, z}}) {
        const Vec3 p = transform().inverseTransformPoint(corner);
        mTotalArea_.xMin = std::min(mTotalArea_.xMin, p.x);
        mTotalArea_.xMax = std::max(mTotalArea_.xMax, p.x);
        mTotalArea_.yMin = std::min(mTotalArea_.yMin, p.y);
        mTotalArea_.yMax = std::max(mTotalArea_.yMax, p.y);
    }
}

// Derives the offsets at which the content covers the window, then a wider range for overshoot.
// With a window from y 0 to 4 and content from -6 to 4, the rest range is 0 (top showing) to 6
// (bottom showing). The overshoot adds the smaller of content and window height, here 4, giving -4
// to 10. A locked axis gets 0 for all its limits.
void UIScroller::computeLimits(bool clamp) {
    scrollX_ = xDragSets != DragActions::Locked;
    scrollY_ = yDragSets != DragActions::Locked;
    const engine::render::Rect& s = mScrollArea_;
    const Area& t = mTotalArea_;
    Area r{scrollX_ ? s.xMax() - t.xMax : 0, scrollY_ ? s.yMax() - t.yMax : 0, scrollX_ ? s.x - t.xMin : 0,
           scrollY_ ? s.y - t.yMin : 0};
    if (r.xMax < r.xMin) r.xMin = r.xMax;  // content narrower than the window rests on its left edge
    if (r.yMin > r.yMax) r.yMax = r.yMin;  // content lower than the window rests on its top edge
    mOffsetRect_ = r;
    const float w = scrollX_ ? std::min(t.width(), s.width) : 0;
    const float h = scrollY_ ? std::min(t.height(), s.height) : 0;
    mOffsetRectExtra_ = {r.xMin - w, r.yMin - h, r.xMax + w, r.yMax + h};
    if (!clamp) return;
    if (scrollX_) offset_.x = std::clamp(offset_.x, mOffsetRectExtra_.xMin, mOffsetRectExtra_.xMax);
    if (scrollY_) offset_.y = std::clamp(offset_.y, mOffsetRectExtra_.yMin, mOffsetRectExtra_.yMax);
}

void UIScroller::fitCollider() {
    if (!box_) box_ = gameObject().getComponent<engine::HitBox2D>();
    if (engine::HitBox2D* box = box_.get()) {
        // The box's offset is its centre while the window's x and y are its lower-left corner: x
        // -1 with width 4 puts the centre at 1.
        box->setOffset({mScrollArea_.x + mScrollArea_.width / 2, mScrollArea_.y + mScrollArea_.height / 2});
        box->setSize({mScrollArea_.width, mScrollArea_.height});
    }
}

void UIScroller::SetScrollArea(engine::render::Rect area) {
    mScrollArea_ = area;
    fitCollider();
    // Before updateSnapData, because the clamp may move the offset from which the nearest snap
    // index is taken.
    computeLimits(true);
    updateSnapData();
}

void UIScroller::SetTotalArea(Area area) {
    mTotalArea_ = area;
    computeLimits(true);
    updateSnapData();
}

// Accepts offsets in the overshoot range, from where the springs bring the content back. It also
// cancels any easing, so the snap target follows the new offset.
void UIScroller::SetOffset(Vec2 offset) {
    offset_ = {std::clamp(offset.x, mOffsetRectExtra_.xMin, mOffsetRectExtra_.xMax),
               std::clamp(offset.y, mOffsetRectExtra_.yMin, mOffsetRectExtra_.yMax)};
    mIsEasingOnX_ = mIsEasingOnY_ = false;
    updateSnapData();
}

void UIScroller::SetOffsetVelocity(Vec2 velocity) {
    offsetVelocity_ = {std::clamp(velocity.x, -maxSpeed, maxSpeed), std::clamp(velocity.y, -maxSpeed, maxSpeed)};
}

void UIScroller::SetDamping(float damping) { damping_ = std::clamp(damping, 0.f, 1.f); }

// ---- Snapping ----

void UIScroller::updateSnapData() {
    const int before[2] = {mSnapIndices_[0], mSnapIndices_[1]};
    const DragActions sets[2] = {xDragSets, yDragSets};
    const bool easing[2] = {mIsEasingOnX_, mIsEasingOnY_};
    const int starts[2] = {snapStartXInterval, snapStartYInterval}, ends[2] = {snapEndXInterval, snapEndYInterval};
    for (int a = 0; a < 2; ++a) {
        const float space = axis(mSnapSpace_, a);
        if (easing[a] || sets[a] != DragActions::Snap || space <= 0) continue;
        const float f = axis(offset_, a) / space;
        // With a spacing of 2, offset 3 is 1.5 steps and gives index 1, while 3.1 gives 2. floor
        // keeps this right below zero: -1.25 steps gives -2 + 1 = -1.
        int index = static_cast<int>(std::floor(f)) + (f - std::floor(f) > 0.5f ? 1 : 0);  // a half rounds down
        // The max keeps the clamp's bounds in order when the end interval is below the start.
        index = std::clamp(index, starts[a], std::max(starts[a], ends[a]));
        mSnapIndices_[a] = index;
        setAxis(mSnapTargets_, a, static_cast<float>(index) * space);
    }
    for (int a = 0; a < 2; ++a)
        if (mSnapIndices_[a] != before[a]) onSnapDataChangedEvent.Invoke(this);
}

// Jumps straight to the index, with no animation. The event is not fired here, and the offset is
// not limited by the offset range until the next clamp.
void UIScroller::SetSnapX(int index) {
    mSnapIndices_[0] = std::clamp(index, snapStartXInterval, std::max(snapStartXInterval, snapEndXInterval));
    mSnapTargets_.x = offset_.x = static_cast<float>(mSnapIndices_[0]) * mSnapSpace_.x;
    mIsEasingOnX_ = false;
}

void UIScroller::SetSnapY(int index) {
    mSnapIndices_[1] = std::clamp(index, snapStartYInterval, std::max(snapStartYInterval, snapEndYInterval));
    mSnapTargets_.y = offset_.y = static_cast<float>(mSnapIndices_[1]) * mSnapSpace_.y;
    mIsEasingOnY_ = false;
}

// Sets the target and leaves the motion to the springs in UpdateScroller. The flag holds the
// target until springForce arrives there, or SetOffset or SetSnapX clears it. Ignored unless the
// axis snaps.
void UIScroller::EaseToSnapX(int value) {
    if (xDragSets != DragActions::Snap) return;
    mSnapIndices_[0] = std::clamp(value, snapStartXInterval, std::max(snapStartXInterval, snapEndXInterval));
    mSnapTargets_.x = static_cast<float>(mSnapIndices_[0]) * mSnapSpace_.x;
    mIsEasingOnX_ = true;
}

void UIScroller::EaseToSnapY(int value) {
    if (yDragSets != DragActions::Snap) return;
    mSnapIndices_[1] = std::clamp(value, snapStartYInterval, std::max(snapStartYInterval, snapEndYInterval));
    mSnapTargets_.y = static_cast<float>(mSnapIndices_[1]) * mSnapSpace_.y;
    mIsEasingOnY_ = true;
}

// ---- Filling ----

void UIScroller::BeginAddElements() {
    QRT::Core::Asserts::Assert(!isAddingElements_, "UIScroller.BeginAddElements: already adding");
    isAddingElements_ = true;
    if (!offsetNode) {
        engine::GameObject& created = engine::createObject("offsetNode", &transform());
        created.transform().setLocalPosition({0, 0, 0});
        offsetNode = &created;
        elementCount_ = 0;
        mTotalArea_ = emptyArea();
        scrButtonsList_.clear();
        scrButtonsInputLayers_.clear();
        return;
    }
    node()->setLocalPosition({0, 0, 0});
    elementCount_ = node()->childCount();
    collectButtons(true);
    measureContentArea();
}

void UIScroller::AddElement(engine::Transform& element) {
    if (engine::Transform* content = node()) element.setParent(content, true);
    // The scale is read after the element has its new parent, so the call below sets it to the
    // value it already has there.
    AddElement(element, element.localScale());
}

void UIScroller::AddElement(engine::Transform& element, Vec3 elementLocalScale) {
    if (elementCount_ == 0) mTotalArea_ = emptyArea();
    QRT::Core::Asserts::Assert(isAddingElements_ && offsetNode, "UIScroller.AddElement outside Begin/EndAddElements");
    engine::Transform* content = node();
    if (!content) return;
    ++elementCount_;
    element.setParent(content, true);
    // Set before the bounds are taken, since they depend on the scale.
    element.setLocalScale(elementLocalScale);
    addBoundsOf(element.gameObject());
    appendButtonsOf(element.gameObject(), true);
}

// Limits and snap data are computed once here for the whole batch, not for each element.
void UIScroller::EndAddElements() {
    if (mTotalArea_.width() < 0 || mTotalArea_.height() < 0)
        mTotalArea_ = {mScrollArea_.x, mScrollArea_.y, mScrollArea_.xMax(), mScrollArea_.yMax()};
    computeLimits(true);
    updateSnapData();
    isAddingElements_ = false;
}

// ---- The frame ----

void UIScroller::placeOffsetNode() {
    if (engine::Transform* content = node()) content->setLocalPosition({offset_.x, offset_.y, 0});
}

void UIScroller::UpdateScroller(float dt, bool isMovingUnderMouse) {
    engine::Transform* content = node();
    if (destroyed() || !content) return;
    // After a long stall the content moves by at most one kMaxFrameStep.
    const float dtc = std::clamp(dt, 0.f, kMaxFrameStep);

    // Children placed beside the offset node join the content as they are.
    if (transform().childCount() >= 2) {
        // Puts the content in its unscrolled place so that the newcomers are measured in the same
        // frame as the recorded area; placeOffsetNode restores the scroll further down.
        content->setLocalPosition({0, 0, 0});
        const std::vector<engine::Transform*> children = transform().children();
        for (engine::Transform* child : children) {
            if (child == content) continue;
            addBoundsOf(child->gameObject());
            child->setParent(content, true);
            appendButtonsOf(child->gameObject(), false);
        }
        // Keeps refreshIfContentChanged from taking these children for a change and measuring
        // everything again.
        elementCount_ = content->childCount();
        computeLimits(false);
    }
    refreshIfContentChanged(false);
    computeLimits(false);

    offset_ = offset_ + offsetVelocity_ * dtc;
    // The power makes the slowdown independent of frame rate: with damping 0.9 a tenth of the
    // speed is left after one second, whether in one step or many.
    offsetVelocity_ = offsetVelocity_ * std::pow(1 - damping_, dtc);
    if (offsetVelocity_.x * offsetVelocity_.x + offsetVelocity_.y * offsetVelocity_.y <= kStopSpeedSquared)
        offsetVelocity_ = {0, 0};
    offset_ = {std::clamp(offset_.x, mOffsetRectExtra_.xMin, mOffsetRectExtra_.xMax),
               std::clamp(offset_.y, mOffsetRectExtra_.yMin, mOffsetRectExtra_.yMax)};
    placeOffsetNode();
    updateSnapData();

    // While the finger moves the content the springs stay out, so they do not work against it.
    if (elementCount_ == 0 || !(dtc >= kMinFrameStep) || isMovingUnderMouse) return;
    // Fixed steps keep the springs stable at low frame rates: 2.5 times fixedDt runs two full
    // steps and a half one. They change the velocity, which moves the content from the next frame
    // on.
    for (float remaining = dtc; remaining > 0; remaining -= fixedDt) springStep(std::min(remaining, fixedDt));
}

void UIScroller::springStep(float step) {
    // Eases each strength from its present value to the configured one over about dampTime, so the
    // pull after a drag sets in gradually.
    mActiveSpringK_ = smoothDamp(mActiveSpringK_, mSpringK, mActiveSpringKVel_, dampTime, mSpringK / dampTime, step);
    mActiveSpringBounce_ =
        smoothDamp(mActiveSpringBounce_, mSpringBounce, mActiveSpringBounceVel_, dampTime, mSpringBounce / dampTime, step);
    mActiveSpringRebound_ = smoothDamp(mActiveSpringRebound_, mSpringRebound, mActiveSpringReboundVel_, dampTime,
                                       mSpringRebound / dampTime, step);
    // Both forces are computed before the velocity changes. SetOffsetVelocity then caps the result
    // at maxSpeed on each axis.
    const Vec2 force{springForce(0, step), springForce(1, step)};
    SetOffsetVelocity(offsetVelocity_ + force * step);
    prevSpringForce_ = force;
}

// Toward the snap target on a snapping axis, else back into the rest range from outside it.
float UIScroller::springForce(int a, float) {
    const float v = axis(offsetVelocity_, a), p = axis(offset_, a);
    if ((a == 0 ? xDragSets : yDragSets) == DragActions::Snap) {
        const float d = axis(mSnapTargets_, a) - p;
        if (std::abs(d) <= kSnapReached) {
            setAxis(offset_, a, axis(mSnapTargets_, a));
            (a == 0 ? mIsEasingOnX_ : mIsEasingOnY_) = false;
            return 0;
        }
        // Pull toward the target less friction. d * v < 0 means moving away, which uses the bounce
        // friction; moving closer uses the rebound one. With target 4, offset 3, strength 50 and
        // no speed, the force is 50.
        return d * mActiveSpringK_ - v * (d * v < 0 ? mActiveSpringBounce_ : mActiveSpringRebound_);
    }
    const float min = a == 0 ? mOffsetRect_.xMin : mOffsetRect_.yMin;
    const float max = a == 0 ? mOffsetRect_.xMax : mOffsetRect_.yMax;
    // Below the range, negative speed means moving farther out, so bounce friction applies; on the
    // way back it is rebound friction. The next line mirrors this above the range, and inside it
    // there is no force.
    if (p < min) return (min - p) * mSpringK - v * (v < 0 ? mActiveSpringBounce_ : mActiveSpringRebound_);
    if (p > max) return -(p - max) * mSpringK - v * (v > 0 ? mActiveSpringBounce_ : mActiveSpringRebound_);
    return 0;
}

// ---- Scroll bars ----

Vec2 UIScroller::GetScrollerX() const {
    const engine::render::Rect& s = mScrollArea_;
    const float r = mTotalArea_.width() != 0 ? (mTotalArea_.width() - s.width) / mTotalArea_.width() : 0;
    const float t = inverseLerp(mOffsetRect_.xMin, mOffsetRect_.xMax, offset_.x);
    const float x = lerp(s.x + r * s.width, s.x, t);
    const Vec3 world = transform().transformPoint({x, s.y, 0});
    return {world.x, world.y};
}

Vec2 UIScroller::GetScrollerY() const {
    const engine::render::Rect& s = mScrollArea_;
    // Zero-height content gives 0 here instead of a division by zero.
    const float r = mTotalArea_.height() != 0 ? (mTotalArea_.height() - s.height) / mTotalArea_.height() : 0;
    const float t = inverseLerp(mOffsetRect_.yMin, mOffsetRect_.yMax, offset_.y);
    const float y = lerp(s.y + r * s.height, s.y, t);
    const Vec3 world = transform().transformPoint({s.xMax(), y, 0});
    return {world.x, world.y};
}

// The inverse of GetScrollerX, for dragging the handle: in the same example x 1.2 gives offset -3.
// Positions past either end are clamped to the rest range, so a handle cannot cause overshoot.
float UIScroller::GetOffsetXFromPosition(Vec3 worldPos) const {
    const engine::render::Rect& s = mScrollArea_;
    const float r = mTotalArea_.width() != 0 ? (mTotalArea_.width() - s.width) / mTotalArea_.width() : 0;
    const float t = inverseLerp(s.x + r * s.width, s.x, transform().inverseTransformPoint(worldPos).x);
    return lerp(mOffsetRect_.xMin, mOffsetRect_.xMax, t);
}

float UIScroller::GetOffsetYFromPosition(Vec3 worldPos) const {
    const engine::render::Rect& s = mScrollArea_;
    // If the content is exactly as high as the window, r is 0 and both ends coincide; inverseLerp
    // then returns 0 and the result is the lower limit of the range.
    const float r = mTotalArea_.height() != 0 ? (mTotalArea_.height() - s.height) / mTotalArea_.height() : 0;
    const float t = inverseLerp(s.y + r * s.height, s.y, transform().inverseTransformPoint(worldPos).y);
    return lerp(mOffsetRect_.yMin, mOffsetRect_.yMax, t);
}
