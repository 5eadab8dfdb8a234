/*
 * Owns the quadtree of the level and answers queries on it. Initialize builds a fresh tree and
 * then has each level object below the root file itself, which the objects do through Instance(),
 * so this root must be awake by then. The Query overloads fill in defaults and end in the one that
 * writes to a caller's list. ReleaseIndex takes the tree down on destruction and before a rebuild.
 */
#include "core/level/LevelRoot.h"

#include "core/Asserts.h"
#include "core/level/CategoryIds.h"
#include "core/level/LevelObject.h"
#include "platform/engine/Engine.h"

using QRT::Math::QRTBounds;

LevelRoot::LevelRoot(const LevelRoot& other)
    : Manager(other),
      worldBoundsMin(other.worldBoundsMin),
      worldBoundsMax(other.worldBoundsMax),
      layersName(other.layersName) {}

LevelRoot::~LevelRoot() { ReleaseIndex(); }

void LevelRoot::awake() {
    QRT::Core::Asserts::Assert(Instance() == nullptr, "a second LevelRoot woke");
    Manager::awake();
}

void LevelRoot::onDestroy() {
    QRT::Core::Asserts::Assert(IsRegistered(), "the LevelRoot being destroyed is not the registered one");
    Manager::onDestroy();
    ReleaseIndex();
}

void LevelRoot::Initialize() {
    // Starting from empty layers keeps a second Initialize from registering the names after those
    // of the first.
    layers_ = QRT::Level::Layers();
    for (const std::string& name : layersName) layers_.Register(name);
    worldBounds_.min = worldBoundsMin;
    worldBounds_.max = worldBoundsMax;
    // The old tree goes before the new one is assigned, so that no object keeps a pointer into
    // freed cells.
    ReleaseIndex();
    rootCell_ = QRT::Level::LevelCell::BuildQuadtree(worldBounds_, kQuadtreeDepth);

    // A handler of "OnInit" may destroy other level objects: hold them by reference.
    std::vector<engine::Ref<LevelObject>> objects;
    for (LevelObject* object : gameObject().getComponentsInChildren<LevelObject>(true)) objects.emplace_back(object);
    // The reference is tested at each turn, as an earlier handler may have destroyed this object.
    for (auto& object : objects)
        if (object) object->Initialize();
    // A second pass, so that a handler of "OnPostInit" runs when the surviving objects have all
    // been initialised.
    for (auto& object : objects)
        if (object) engine::send(object->gameObject(), "OnPostInit");
}

void LevelRoot::Query(const QRTBounds& box, std::string_view category, int mask,
                      std::vector<LevelObject*>& out) const {
    // Cleared before the early return, so a failed lookup leaves an empty list and not the
    // previous result.
    out.clear();
    const int categoryId = QRT::Level::FindCategoryId(category);
    if (!rootCell_ || categoryId < 0) return;  // a category no object ever had
    rootCell_->Query(box, categoryId, mask, QRT::Math::QRTMath::ClipStatus::Overlapping, out);
}

std::vector<LevelObject*> LevelRoot::Query(const QRTBounds& box, std::string_view category, int mask) const {
    std::vector<LevelObject*> found;
    Query(box, category, mask, found);
    return found;
}

std::vector<LevelObject*> LevelRoot::Query(const QRTBounds& box, std::string_view category) const {
    return Query(box, category, -1);
}

std::vector<LevelObject*> LevelRoot::Query(const QRTBounds& box) const { return Query(box, {}, -1); }

std::vector<LevelObject*> LevelRoot::Query(const QRTBounds& box, int mask) const { return Query(box, {}, mask); }

std::vector<LevelObject*> LevelRoot::Query(std::string_view category) const {
    return rootCell_ ? Query(rootCell_->Bounds(), category, -1) : std::vector<LevelObject*>();
}

std::vector<LevelObject*> LevelRoot::Query(int mask) const {
    return rootCell_ ? Query(rootCell_->Bounds(), {}, mask) : std::vector<LevelObject*>();
}

void LevelRoot::ReleaseIndex() {
    if (!rootCell_) return;
    // Objects point to their cells without owning them. They must forget them before the tree is
    // freed, or their own Unfile would later reach into a deleted cell.
    rootCell_->ReleaseObjects();
    rootCell_.reset();
}
