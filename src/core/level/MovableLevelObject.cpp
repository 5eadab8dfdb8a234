/*
 * Refreshes a moving object's box, cell and matrices each frame, filing it late if no index
 * existed before.
 */
#include "core/level/MovableLevelObject.h"

#include "core/level/LevelCell.h"
#include "core/level/LevelRoot.h"

void MovableLevelObject::Initialize() {
    LevelObject::Initialize();
    prevLocalToWorld_ = LocalToWorld();
    prevWorldToLocal_ = WorldToLocal();
}

void MovableLevelObject::update() {
    bounds_ = ComputeBounds();
    if (!Cell()) {
        LevelRoot* root = LevelRoot::Instance();
        if (!root || !root->RootCell()) return;  // no index yet
        // Refile ignores an unfiled object, so the root serves as its starting cell.
        FileIn(*root->RootCell());
    }
    Refile();
    // Must precede CacheMatrices, which overwrites the current matrices.
    prevLocalToWorld_ = LocalToWorld();
    prevWorldToLocal_ = WorldToLocal();
    CacheMatrices();
}
