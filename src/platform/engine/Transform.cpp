/*
 * Derives world placement by walking up the parent chain, and turns world values into local ones
 * by undoing that walk. Setters write the local fields, then mark the subtree stale and tell its
 * watchers, while matrices are rebuilt only when read. That read clears the stale mark, which lets
 * the next change reach descendants again. Parent links and child lists must agree, so reparenting
 * edits both together.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {

std::uint64_t builtMatrices = 0;

}  // namespace

// Scales, rotates, then moves, and repeats in each parent: unrotated, with scale 2 and position 5,
// local 1 becomes 7.
Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = localPosition_ + localRotation_ * scale(localScale_, local);
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes the outermost parent first, then the steps here in reverse: (7 - 5) / 2 gives back 1.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    return divide(localRotation_.inverse() * (p - localPosition_), localScale_);
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    localChanged();
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(Quat world) {
    // Normalizing keeps rounding errors from building up over repeated products.
    localRotation_ = (parent_ ? parent_->rotation().inverse() * world : world).normalized();
    localChanged();
}

void Transform::setPositionAndRotation(Vec3 world, Quat worldRotation) {
    if (parent_) {
        localPosition_ = parent_->inverseTransformPoint(world);
        localRotation_ = (parent_->rotation().inverse() * worldRotation).normalized();
    } else {
        localPosition_ = world;
        localRotation_ = worldRotation.normalized();
    }
    localChanged();
}

// An axis-by-axis product: it leaves out the skew that a rotated child gets under an unevenly
// scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_; }

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 direction = worldTarget - position();
    // A target at this very position gives no direction, so the rotation stays as it is.
    if (direction.length() < 1e-6f) return;
    setRotation(Quat::lookRotation(direction, worldUp));
}

void Transform::setParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    if (owner_.destroyed_ || (parent && parent->owner_.destroyed_)) {
        // Destroyed objects are freed at the frame's end: no live object may point at them.
        logError("setParent: ", owner_.name(), " or its new parent is destroyed");
        return;
    }
    // A cycle would make each walk up the parents endless.
    if (parent && (parent == this || parent->isChildOf(*this))) {
        logError("setParent: ", owner_.name(), " cannot become a child of its own descendant");
        return;
    }
    // Read before unlinking, since these values come through the old parent.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();

    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->adopt(*this);
    changed();
    owner_.onParentChanged();

    if (keepWorldPlacement) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // World scale 6 under a parent of scale 2 becomes local scale 3.
        localScale_ = parent_ ? divide(worldScale, parent_->lossyScale()) : worldScale;
        localChanged();
    }
}

const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // When only a parent moved, the local matrix is still good and just the product is redone.
        if (localDirty_) {
            local_ = Mat4::trs(localPosition_, localRotation_, localScale_);
            localDirty_ = false;
        }
        // Reading the parent's matrix cleans the parent too, so a clean transform has no stale
        // ancestor; changed() relies on this when it stops at a stale one.
        world_ = parent_ ? parent_->localToWorldMatrix() * local_ : local_;
        worldDirty_ = false;
        ++builtMatrices;
    }
    return world_;
}

std::uint64_t Transform::worldMatrixBuilds() { return builtMatrices; }

void Transform::removeWatcher(TransformWatcher& watcher) {
    auto it = std::find(watchers_.begin(), watchers_.end(), &watcher);
    if (it != watchers_.end()) watchers_.erase(it);
}

void Transform::markSubtreeChanged() {
    worldDirty_ = true;
    ++placementChanges_;
    for (TransformWatcher* watcher : watchers_) watcher->transformChanged();
    for (Transform* child : children_) child->changed();
}

// Children come in room for a few more, so that an effect or a flyer parented for a moment to a
// pooled object finds room there from its first visit on.
void Transform::adopt(Transform& child) {
    constexpr std::size_t kRoomAhead = 4;
    // Full lists of 0, 4 and 8 grow to 4, 8 and 16; from there doubling outweighs the fixed room
    // and keeps appends cheap.
    if (children_.size() == children_.capacity())
        children_.reserve(std::max(children_.size() + kRoomAhead, 2 * children_.size()));
    children_.push_back(&child);
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Needs this transform to be in the parent's list, as erasing the end iterator is undefined.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::siblingIndex() const {
    if (!parent_) return owner_.rootIndex();
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the index is the final place: in A, B, C, moving A to 2 or to
    // 9 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// Counts a transform as a child of itself, as the walk starts here.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Takes the first living child of each name and never backtracks: with two children named "Body",
// "Body/Wheel" searches only the first. An empty path returns this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->owner_.alive() && c->owner_.name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
