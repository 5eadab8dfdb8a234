#pragma once

#include <vector>

#include "core/IntrusiveListNode.h"
#include "core/Signal.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldBounds.h"
#include "platform/render/Rect.h"

namespace engine {
class GameObject;
class HitBox2D;
class Transform;
}  // namespace engine

class UIButton;

// A drag-scrolled window onto a larger content that hangs under one child, the offset node, whose
// local position is the offset. The UIManager routes fingers to it; on release the content keeps
// moving with inertia, springs pull it back into its limits and, on snapping axes, onto evenly
// spaced snap positions. Coordinates are the scroller's local UI units, y up.
class UIScroller : public IntrusiveListNode<UIScroller> {
public:
    using Base = IntrusiveListNode<UIScroller>;

    enum class DragActions { Free = 0, Locked = 1, Snap = 2 };
    // A rectangle by its edges (limits may be empty or inverted).
    struct Area {
        float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        float width() const { return xMax - xMin; }
        float height() const { return yMax - yMin; }
        constexpr bool operator==(const Area&) const = default;
    };

    static constexpr float fixedDt = 0.02f;   // the spring step, seconds
    static constexpr float kMaxFrameStep = 0.04f;

    UIScroller();
    UIScroller(const UIScroller& other);

    // Scene data.
    int inputLayer = 0;
    float mSpringK = 50;
    float mSpringBounce = 0;    // velocity damping while moving away from the target or limit
    float mSpringRebound = 15;  // while moving toward it
    float mDamping = 0.6f;
    DragActions xDragSets = DragActions::Snap, yDragSets = DragActions::Snap;
    int snapStartXInterval = 0, snapEndXInterval = 0, snapStartYInterval = 0, snapEndYInterval = 0;
    float dampTime = 0.4f;
    float maxSpeed = 32;
    float inputVelMult = 1;
    bool textfieldBoundsControl = false;
    QRT::Core::Signal onSnapDataChangedEvent;  // with the scroller, once per axis whose snap index changed
    QRT::Core::Signal onClickEvent;            // with the touch position in pixels, on a tap
    engine::Ref<engine::GameObject> offsetNode;  // made when it wakes when the scene gives none

    engine::render::Rect ScrollArea() const { return mScrollArea_; }
    void SetScrollArea(engine::render::Rect area);
    Area TotalArea() const { return mTotalArea_; }
    void SetTotalArea(Area area);
    engine::Vec2 Offset() const { return offset_; }
    void SetOffset(engine::Vec2 offset);
    engine::Vec2 OffsetVelocity() const { return offsetVelocity_; }
    void SetOffsetVelocity(engine::Vec2 velocity);
    Area OffsetRect() const { return mOffsetRect_; }
    Area OffsetRectExtra() const { return mOffsetRectExtra_; }
    engine::Vec2 SnapSpace() const { return mSnapSpace_; }
    void SetSnapSpace(engine::Vec2 space) { mSnapSpace_ = space; }
    int SnapX() const { return mSnapIndices_[0]; }
    int SnapY() const { return mSnapIndices_[1]; }
    void SetSnapX(int index);  // jumps there
    void SetSnapY(int index);
    void EaseToSnapX(int value);  // the springs carry the content there
    void EaseToSnapY(int value);
    bool IsEasing() const { return mIsEasingOnX_ || mIsEasingOnY_; }
    bool IsDragging() const { return isDragging_; }
    void SetIsDragging(bool dragging);
    int InputLayer() const { return inputLayer; }
    void SetInputLayer(int layer) { inputLayer = layer; }
    int StartInputLayer() const { return startInputLayer_; }
    float Damping() const { return damping_; }
    void SetDamping(float damping);
    bool ScrollX() const { return scrollX_; }
    bool ScrollY() const { return scrollY_; }
    int NumberOfElements() const { return elementCount_; }

    void BeginAddElements();
    void AddElement(engine::Transform& element);
    void AddElement(engine::Transform& element, engine::Vec3 elementLocalScale);
    void EndAddElements();

    // Once per frame from the UIManager (and by pages right after a refill).
    void UpdateScroller(float dt, bool isMovingUnderMouse);

    // Scroll-bar mapping.
    engine::Vec2 GetScrollerX() const;
    engine::Vec2 GetScrollerY() const;
    float GetOffsetXFromPosition(engine::Vec3 worldPos) const;
    float GetOffsetYFromPosition(engine::Vec3 worldPos) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    void measureContentArea();
    void addBoundsOf(engine::GameObject& element);
    void addBox(const engine::Aabb& box);
    void computeLimits(bool clamp);
    void updateSnapData();
    void collectButtons(bool setLayers);
    void appendButtonsOf(engine::GameObject& element, bool raiseLayers);
    void fitCollider();
    void placeOffsetNode();
    void refreshIfContentChanged(bool keepRecorded);
    void springStep(float step);
    float springForce(int axis, float step);
    engine::Transform* node() const;

    bool isDragging_ = false;
    engine::Vec2 offset_, offsetVelocity_;
    Area mOffsetRect_, mOffsetRectExtra_, mTotalArea_;
    int mSnapIndices_[2] = {0, 0};
    bool mIsEasingOnX_ = false, mIsEasingOnY_ = false;
    engine::Vec2 mSnapTargets_;
    float damping_ = 0.6f;
    engine::Vec2 prevSpringForce_;
    bool scrollX_ = true, scrollY_ = true;
    int startInputLayer_ = 0;
    std::vector<engine::Ref<UIButton>> scrButtonsList_;
    std::vector<int> scrButtonsInputLayers_;
    int elementCount_ = 0;
    engine::Ref<engine::HitBox2D> box_;
    bool isAddingElements_ = false;
    float mActiveSpringK_ = 0, mActiveSpringBounce_ = 0, mActiveSpringRebound_ = 0;
    float mActiveSpringKVel_ = 0, mActiveSpringBounceVel_ = 0, mActiveSpringReboundVel_ = 0;
    engine::Vec2 mSnapSpace_;
    engine::render::Rect mScrollArea_{0, 0, 1, 1};
};
