#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "core/math/QRTBounds.h"
#include "core/math/QRTMath.h"

class LevelObject;

namespace QRT::Level {

// One cell of the level's quadtree. Objects are filed in the smallest cell that contains their box;
// every cell counts, over its whole subtree, the objects of each category and of each layer bit,
// so that a query skips subtrees that hold nothing it wants.
class LevelCell {
public:
    static constexpr int kMaskBits = 32;

    LevelCell(const Math::QRTBounds& bounds, LevelCell* parent);
    LevelCell(const LevelCell&) = delete;
    LevelCell& operator=(const LevelCell&) = delete;

    // A tree `depth` levels deep over `world`: each cell above the last level is split in four
    // across x and z, keeping the whole height.
    static std::unique_ptr<LevelCell> BuildQuadtree(const Math::QRTBounds& world, int depth);

    const Math::QRTBounds& Bounds() const { return bounds_; }
    LevelCell* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<LevelCell>>& Children() const { return children_; }
    const std::vector<LevelObject*>& Objects() const { return objects_; }
    int CategoryCount(std::string_view category) const;
    int CategoryCount(int categoryId) const;
    int LayerBitCount(int bit) const { return numObjectsByMask_[static_cast<std::size_t>(bit)]; }

    // The smallest cell containing the box, climbing from this one only as far as needed.
    // A box outside the world ends in the root.
    LevelCell& FindContaining(const Math::QRTBounds& box);

    void Attach(LevelObject& object);
    void Detach(LevelObject& object);
    // Changes the counts of this cell and its ancestors.
    void CountCategory(int categoryId, int delta);
    void CountMask(int mask, int delta);

    // Appends the matching objects whose boxes meet `box`, a cell's own objects before its children's.
    // Category 0 (none) and the mask -1 match everything.
    void Query(const Math::QRTBounds& box, int categoryId, int mask, Math::QRTMath::ClipStatus inherited,
               std::vector<LevelObject*>& out) const;

    // Unfiles every object of the subtree, leaving them in no cell (the tree is going away).
    void ReleaseObjects();

private:
    bool HoldsNothingWanted(int categoryId, int mask) const;

    Math::QRTBounds bounds_;
    std::vector<LevelObject*> objects_;
    std::vector<int> numObjectsByCat_;  // by category id
    std::array<int, kMaskBits> numObjectsByMask_{};
    LevelCell* parent_;
    std::vector<std::unique_ptr<LevelCell>> children_;
};

}  // namespace QRT::Level
