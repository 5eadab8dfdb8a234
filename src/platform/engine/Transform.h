#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Matrix4.h"

namespace engine {

class GameObject;

// Told when the world placement of a transform it watches changes: the transform's own or a parent's.
class TransformWatcher {
public:
    virtual void transformChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

// Placement of a game object: local position, rotation and scale under an optional parent,
// with ordered children. World values are derived through the parent chain on demand; the world
// matrix is kept until this transform or a parent changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        localChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        localChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        localChanged();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = Quat::fromEuler(degrees);
        localChanged();
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    // Both at once: one change for the subtree, as setPosition then setRotation would leave it.
    void setPositionAndRotation(Vec3 world, Quat worldRotation);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void translate(Vec3 delta) { setPosition(position() + delta); }  // in world space
    void rotate(Vec3 eulerDegrees) { setLocalRotation(localRotation_ * Quat::fromEuler(eulerDegrees)); }
    void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());

    // Local to world through all the parents, built again only after a change.
    const Mat4& localToWorldMatrix() const;
    // Moves on when the world placement changes after the world matrix was read: a reader that
    // reads the matrix and notes the count finds another count after any later change.
    std::uint32_t placementChanges() const { return placementChanges_; }
    // How many world matrices all transforms have built: for tests and benchmarks.
    static std::uint64_t worldMatrixBuilds();

    // Watchers hear of every change of the world placement until they are removed.
    void addWatcher(TransformWatcher& watcher) { watchers_.push_back(&watcher); }
    void removeWatcher(TransformWatcher& watcher);

    // Hierarchy
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool keepWorldPlacement = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for this many children, so that ones coming and going later find it.
    void reserveChildren(std::size_t count) { children_.reserve(count); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Transform& ancestor) const;
    // A descendant by a slash-separated path of names ("Body/Wheel"); inactive ones included.
    Transform* find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Engine;

    void detachFromParent();
    void adopt(Transform& child);
    // Marks the world matrices of this transform and its descendants stale and tells their watchers.
    // A stale transform's descendants are all stale already, so a second change stops at once.
    void changed() {
        if (!worldDirty_) markSubtreeChanged();
    }
    void markSubtreeChanged();
    // The local placement changed too: its matrix is built again with the world matrix.
    void localChanged() {
        localDirty_ = true;
        changed();
    }

    // What a change walks, side by side, so that a subtree's change reads few cache lines.
    mutable bool worldDirty_ = true;
    mutable bool localDirty_ = true;
    std::uint32_t placementChanges_ = 0;
    std::vector<Transform*> children_;
    std::vector<TransformWatcher*> watchers_;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    mutable Mat4 world_;
    mutable Mat4 local_;
};

}  // namespace engine
