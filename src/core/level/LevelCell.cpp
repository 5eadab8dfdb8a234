#include "core/level/LevelCell.h"

#include <algorithm>
#include <cstdint>

#include "core/level/LevelObject.h"

namespace QRT::Level {

using Math::QRTBounds;
using Math::QRTVector3;
using ClipStatus = Math::QRTMath::ClipStatus;

namespace {

bool HasBit(int mask, int bit) { return (static_cast<std::uint32_t>(mask) >> bit) & 1u; }

bool Matches(const LevelObject& object, std::string_view category, int mask) {
    if (mask != -1 && (object.LayersMask() & mask) == 0) return false;
    return category.empty() || object.Category() == category;
}

}  // namespace

LevelCell::LevelCell(const QRTBounds& bounds, LevelCell* parent) : bounds_(bounds), parent_(parent) {}

std::unique_ptr<LevelCell> LevelCell::BuildQuadtree(const QRTBounds& world, int depth) {
    auto root = std::make_unique<LevelCell>(world, nullptr);
    if (depth > 1) {
        const QRTVector3 c = world.center();
        const QRTVector3 s = world.size();
        const QRTVector3 childSize(s.x / 2, s.y, s.z / 2);
        const float left = (world.min.x + c.x) / 2, right = (world.max.x + c.x) / 2;
        const float back = (world.min.z + c.z) / 2, front = (world.max.z + c.z) / 2;
        for (const QRTVector3& childCenter : {QRTVector3(left, c.y, back), QRTVector3(right, c.y, back),
                                              QRTVector3(right, c.y, front), QRTVector3(left, c.y, front)}) {
            auto child = BuildQuadtree(QRTBounds(childCenter, childSize), depth - 1);
            child->parent_ = root.get();
            root->children_.push_back(std::move(child));
        }
    }
    return root;
}

int LevelCell::CategoryCount(std::string_view category) const {
    auto found = numObjectsByCat_.find(category);
    return found == numObjectsByCat_.end() ? 0 : found->second;
}

LevelCell& LevelCell::FindContaining(const QRTBounds& box) {
    LevelCell* cell = this;
    while (cell->parent_ && !cell->bounds_.Contains(box)) cell = cell->parent_;
    for (bool descended = true; descended;) {
        descended = false;
        for (const auto& child : cell->children_) {
            if (child->bounds_.Contains(box)) {
                cell = child.get();
                descended = true;
                break;
            }
        }
    }
    return *cell;
}

void LevelCell::Attach(LevelObject& object) {
    objects_.push_back(&object);
    CountCategory(object.Category(), +1);
    CountMask(object.LayersMask(), +1);
}

void LevelCell::Detach(LevelObject& object) {
    auto found = std::find(objects_.begin(), objects_.end(), &object);
    if (found == objects_.end()) return;
    objects_.erase(found);
    CountCategory(object.Category(), -1);
    CountMask(object.LayersMask(), -1);
}

void LevelCell::CountCategory(std::string_view category, int delta) {
    if (category.empty()) return;
    for (LevelCell* cell = this; cell; cell = cell->parent_) {
        auto found = cell->numObjectsByCat_.find(category);
        if (found == cell->numObjectsByCat_.end()) found = cell->numObjectsByCat_.emplace(category, 0).first;
        found->second += delta;
    }
}

void LevelCell::CountMask(int mask, int delta) {
    if (mask == 0) return;
    for (LevelCell* cell = this; cell; cell = cell->parent_)
        for (int bit = 0; bit < kMaskBits; ++bit)
            if (HasBit(mask, bit)) cell->numObjectsByMask_[static_cast<std::size_t>(bit)] += delta;
}

bool LevelCell::HoldsNothingWanted(std::string_view category, int mask) const {
    if (!category.empty() && CategoryCount(category) == 0) return true;
    if (mask == -1) return false;
    for (int bit = 0; bit < kMaskBits; ++bit)
        if (HasBit(mask, bit) && numObjectsByMask_[static_cast<std::size_t>(bit)] > 0) return false;
    return true;
}

void LevelCell::Query(const QRTBounds& box, std::string_view category, int mask, ClipStatus inherited,
                      std::vector<LevelObject*>& out) const {
    if (HoldsNothingWanted(category, mask)) return;
    // A cell inside the box passes that down: nothing below it is tested against the box again.
    const ClipStatus status =
        inherited == ClipStatus::Overlapping ? Math::QRTMath::GetClipStatus(box, bounds_) : inherited;
    if (status == ClipStatus::Outside) return;
    for (LevelObject* object : objects_) {
        if (!Matches(*object, category, mask)) continue;
        if (status == ClipStatus::Overlapping && !box.Intersect(object->Bounds())) continue;
        out.push_back(object);
    }
    for (const auto& child : children_) child->Query(box, category, mask, status, out);
}

void LevelCell::ReleaseObjects() {
    for (const auto& child : children_) child->ReleaseObjects();
    std::vector<LevelObject*> filed;
    filed.swap(objects_);
    for (LevelObject* object : filed) object->ForgetCell();
    numObjectsByCat_.clear();
    numObjectsByMask_.fill(0);
}

}  // namespace QRT::Level
