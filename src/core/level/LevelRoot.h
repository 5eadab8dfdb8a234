#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Manager.h"
#include "core/level/LevelCell.h"
#include "core/level/Layers.h"
#include "core/math/QRTBounds.h"
#include "core/math/QRTVector3.h"
#include "platform/engine/Transform.h"

class LevelObject;

// The level's root: its transform is the parent of the level and the root of level-wide messages,
// and it indexes the level objects in a quadtree over a fixed world box for queries by box,
// category and layers mask.
class LevelRoot : public Manager<LevelRoot> {
public:
    using Base = Manager<LevelRoot>;
    static constexpr int kQuadtreeDepth = 5;

    // Scene data.
    QRT::Math::QRTVector3 worldBoundsMin;
    QRT::Math::QRTVector3 worldBoundsMax;
    std::vector<std::string> layersName;  // registered in order, bit 0 first

    LevelRoot() = default;
    LevelRoot(const LevelRoot& other);  // a copy has no index of its own until initialised
    ~LevelRoot() override;

    // The level root that has woken; none before that and once it is destroyed. Never searched for.
    static LevelRoot* Instance() { return Registered(); }
    engine::Transform& Root() const { return transform(); }
    QRT::Level::LevelCell* RootCell() const { return rootCell_.get(); }
    const QRT::Level::Layers& Layers() const { return layers_; }
    const QRT::Math::QRTBounds& WorldBounds() const { return worldBounds_; }

    // Builds the index, files every level object below the root (inactive ones too), sending each
    // "OnInit" as it is filed and then "OnPostInit" to all of them.
    void Initialize();

    // The level objects whose boxes meet `box`; an empty category and the mask -1 match every
    // object. Without a box the world box is used. Nothing is found before Initialize.
    std::vector<LevelObject*> Query(const QRT::Math::QRTBounds& box, std::string_view category, int mask) const;
    std::vector<LevelObject*> Query(const QRT::Math::QRTBounds& box, std::string_view category) const;
    std::vector<LevelObject*> Query(const QRT::Math::QRTBounds& box) const;
    std::vector<LevelObject*> Query(const QRT::Math::QRTBounds& box, int mask) const;
    std::vector<LevelObject*> Query(std::string_view category) const;
    std::vector<LevelObject*> Query(int mask) const;
    // The same into a list the caller keeps, so that a query every frame allocates nothing.
    void Query(const QRT::Math::QRTBounds& box, std::string_view category, int mask,
               std::vector<LevelObject*>& out) const;

    void awake() override;
    void onDestroy() override;

private:
    using Manager::Get;  // Instance() is the one way in

    void ReleaseIndex();

    QRT::Level::Layers layers_;
    QRT::Math::QRTBounds worldBounds_;
    std::unique_ptr<QRT::Level::LevelCell> rootCell_;
};
