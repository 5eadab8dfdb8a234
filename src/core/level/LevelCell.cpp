/*
 * Indexes level objects in a tree of cells split in four along x and z, so that a box query can
 * skip whole branches. Each cell lists the objects filed directly in it, and keeps counts by
 * category and by layer bit for itself and everything below. Attach and Detach update those counts
 * up to the root, and Query reads them before it looks at any geometry. Cells own their children
 * but only point at the objects.
 */
#include "core/level/LevelCell.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/level/CategoryIds.h"
#include "core/level/LevelObject.h"

namespace QRT::Level {

using Math::QRTBounds;
using Math::QRTVector3;
using ClipStatus = Math::QRTMath::ClipStatus;

namespace {

// Calls `each` with the number of every bit set in the mask.
template <class Each>
void ForEachBit(int mask, Each&& each) {
    // bits & (bits - 1) clears the lowest set bit, so a mask of 10 (binary 1010) gives 1, then 3.
    // Unsigned, because the mask may have its top bit set.
    for (std::uint32_t bits = static_cast<std::uint32_t>(mask); bits != 0; bits &= bits - 1)
        each(std::countr_zero(bits));
}

bool Matches(const LevelObject& object, int categoryId, int mask) {
    // A mask of -1 means no layer filter and accepts even an object on no layer; any other mask
    // needs one shared bit.
    if (mask != -1 && (object.LayersMask() & mask) == 0) return false;
    return categoryId == 0 || object.CategoryId() == categoryId;
}

}  // namespace

LevelCell::LevelCell(const QRTBounds& bounds, LevelCell* parent) : bounds_(bounds), parent_(parent) {}

// The depth counts levels including this one: 1 gives a single cell, 3 gives 1 + 4 + 16 = 21.
std::unique_ptr<LevelCell> LevelCell::BuildQuadtree(const QRTBounds& world, int depth) {
    auto root = std::make_unique<LevelCell>(world, nullptr);
    if (depth > 1) {
        const QRTVector3 c = world.center();
        const QRTVector3 s = world.size();
        const QRTVector3 childSize(s.x / 2, s.y, s.z / 2);
        // Child centres lie halfway between the edge and the middle: for x from 0 to 8 they are 2
        // and 6, each child 4 wide. The height is not split.
        const float left = (world.min.x + c.x) / 2, right = (world.max.x + c.x) / 2;
        const float back = (world.min.z + c.z) / 2, front = (world.max.z + c.z) / 2;
        for (const QRTVector3& childCenter : {QRTVector3(left, c.y, back), QRTVector3(right, c.y, back),
                                              QRTVector3(right, c.y, front), QRTVector3(left, c.y, front)}) {
            auto child = BuildQuadtree(QRTBounds(childCenter, childSize), depth - 1);
            // The recursive call builds the child as a root without a parent, so the link is made
            // here. Counting and climbing both depend on it.
            child->parent_ = root.get();
            root->children_.push_back(std::move(child));
        }
    }
    return root;
}

int LevelCell::CategoryCount(std::string_view category) const { return CategoryCount(FindCategoryId(category)); }

int LevelCell::CategoryCount(int categoryId) const {
    // Covers both -1 from an unknown name and a number this cell's list has not grown to yet.
    if (categoryId < 0 || static_cast<std::size_t>(categoryId) >= numObjectsByCat_.size()) return 0;
    return numObjectsByCat_[static_cast<std::size_t>(categoryId)];
}

// Climbs until a cell holds the box, then goes down to the smallest one that does. A box crossing
// a border between children stays in their parent, and one outside the world ends at the root.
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

// Files the object here without testing its bounds. Its category and layers must stay the same
// until Detach, which subtracts whatever values it finds then.
void LevelCell::Attach(LevelObject& object) {
    objects_.push_back(&object);
    CountCategory(object.CategoryId(), +1);
    CountMask(object.LayersMask(), +1);
}

void LevelCell::Detach(LevelObject& object) {
    auto found = std::find(objects_.begin(), objects_.end(), &object);
    if (found == objects_.end()) return;
    objects_.erase(found);
    CountCategory(object.CategoryId(), -1);
    CountMask(object.LayersMask(), -1);
}

void LevelCell::CountCategory(int categoryId, int delta) {
    // Category 0 means none and is not counted; in a query it stands for any category.
    if (categoryId <= 0) return;
    const auto index = static_cast<std::size_t>(categoryId);
    for (LevelCell* cell = this; cell; cell = cell->parent_) {
        if (cell->numObjectsByCat_.size() <= index) cell->numObjectsByCat_.resize(index + 1, 0);
        cell->numObjectsByCat_[index] += delta;
    }
}

void LevelCell::CountMask(int mask, int delta) {
    for (LevelCell* cell = this; cell; cell = cell->parent_)
        ForEachBit(mask, [&](int bit) { cell->numObjectsByMask_[static_cast<std::size_t>(bit)] += delta; });
}

bool LevelCell::HoldsNothingWanted(int categoryId, int mask) const {
    if (categoryId != 0 && CategoryCount(categoryId) == 0) return true;
    if (mask == -1) return false;
    // One wanted layer present below is enough to go on. With a mask of 0 nothing is, so the query
    // returns nothing.
    bool any = false;
    ForEachBit(mask, [&](int bit) { any = any || numObjectsByMask_[static_cast<std::size_t>(bit)] > 0; });
    return !any;
}

void LevelCell::Query(const QRTBounds& box, int categoryId, int mask, ClipStatus inherited,
                      std::vector<LevelObject*>& out) const {
    if (HoldsNothingWanted(categoryId, mask)) return;
    // A cell inside the box passes that down: nothing below it is tested against the box again.
    const ClipStatus status =
        inherited == ClipStatus::Overlapping ? Math::QRTMath::GetClipStatus(box, bounds_) : inherited;
    if (status == ClipStatus::Outside) return;
    for (LevelObject* object : objects_) {
        if (!Matches(*object, categoryId, mask)) continue;
        // Only a cell partly in the box needs its objects tested one by one; in a cell fully
        // inside they are taken as they are.
        if (status == ClipStatus::Overlapping && !box.Intersect(object->Bounds())) continue;
        out.push_back(object);
    }
    for (const auto& child : children_) child->Query(box, categoryId, mask, status, out);
}

void LevelCell::ReleaseObjects() {
    for (const auto& child : children_) child->ReleaseObjects();
    std::vector<LevelObject*> filed;
    // The list is emptied before any object is told to forget its cell, so the loop does not run
    // over objects_ itself.
    filed.swap(objects_);
    for (LevelObject* object : filed) object->ForgetCell();
    numObjectsByCat_.assign(numObjectsByCat_.size(), 0);
    numObjectsByMask_.fill(0);
}

}  // namespace QRT::Level
