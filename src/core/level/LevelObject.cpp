/*
 * Keeps a level object's entry in the quadtree in step with its box, category and layers mask.
 * Initialize takes the matrices and the box, then files the object in the cell found from the
 * root. After that, cell_ is the link to the index: while it is set, the setters adjust the counts
 * of that cell, and Refile moves the object from there. Unfile ends the link, and does nothing for
 * an object that is in no cell.
 */
#include "core/level/LevelObject.h"

#include "core/EngineMath.h"
#include "core/level/CategoryIds.h"
#include "core/level/LevelCell.h"
#include "core/level/LevelRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WorldBounds.h"

using QRT::Math::QRTBounds;

LevelObject::LevelObject(std::string category, int layersMask)
    : category_(std::move(category)), categoryId_(QRT::Level::CategoryId(category_)), layersMask_(layersMask) {}

// cell_ is left out and so keeps its null default: the cell's list holds the original only, and a
// copied pointer would later detach an object never attached.
LevelObject::LevelObject(const LevelObject& other)
    : engine::Component(other),
      bounds_(other.bounds_),
      category_(other.category_),
      categoryId_(other.categoryId_),
      layersMask_(other.layersMask_),
      localToWorld_(other.localToWorld_),
      worldToLocal_(other.worldToLocal_) {}

// An object that was never woken gets no destroy step, so the index lets go of it here at the latest.
LevelObject::~LevelObject() { Unfile(); }

void LevelObject::SetCategory(std::string category) {
    const int id = QRT::Level::CategoryId(category);
    if (cell_) {
        // The old id must leave the counts before categoryId_ is overwritten, otherwise the wrong
        // category would lose one.
        cell_->CountCategory(categoryId_, -1);
        cell_->CountCategory(id, +1);
    }
    category_ = std::move(category);
    categoryId_ = id;
}

void LevelObject::SetLayersMask(int layersMask) {
    if (cell_) {
        cell_->CountMask(layersMask_, -1);
        cell_->CountMask(layersMask, +1);
    }
    layersMask_ = layersMask;
}

void LevelObject::SetBounds(const QRTBounds& bounds) {
    bounds_ = bounds;
    Refile();
}

void LevelObject::Initialize() {
    CacheMatrices();
    bounds_ = ComputeBounds();
    Unfile();  // initialising again must not file the object twice
    LevelRoot* root = LevelRoot::Instance();
    // Without an index the object stays unfiled, yet still gets its matrices, its box and the
    // message.
    if (root && root->RootCell()) FileIn(root->RootCell()->FindContaining(bounds_));
    engine::send(gameObject(), "OnInit");
}

void LevelObject::CacheMatrices() {
    localToWorld_ = QRT::Math::LocalToWorldMatrix(transform());
    worldToLocal_ = localToWorld_.inverseFast();
}

QRTBounds LevelObject::ComputeBounds() const {
    const engine::WorldBounds* collider = nullptr;
    const engine::GameObject& object = gameObject();
    for (std::size_t i = 0; i < object.componentSlots(); ++i) {
        const engine::Component* c = object.componentAt(i);
        const auto* bounded = c && !c->destroyed() ? dynamic_cast<const engine::WorldBounds*>(c) : nullptr;
        if (!bounded) continue;
        // A renderer wins wherever it sits among the components, so the search returns at once
        // here, while a collider is only remembered, the first one found being kept.
        if (bounded->boundsSource() == engine::WorldBounds::Source::Renderer)
            return QRT::Math::FromEngine(bounded->worldBounds());
        if (!collider) collider = bounded;
    }
    if (collider) return QRT::Math::FromEngine(collider->worldBounds());
    return QRTBounds(QRT::Math::FromEngine(transform().position()), QRT::Math::QRTVector3::zero);
}

void LevelObject::FileIn(QRT::Level::LevelCell& cell) {
    cell_ = &cell;
    cell.Attach(*this);
}

void LevelObject::Refile() {
    if (!cell_) return;  // not initialised yet: the box is filed when it is
    QRT::Level::LevelCell& target = cell_->FindContaining(bounds_);
    if (&target == cell_) return;
    // Detach comes first because FileIn overwrites cell_, the only record of the old cell.
    cell_->Detach(*this);
    FileIn(target);
}

void LevelObject::Unfile() {
    if (!cell_) return;
    cell_->Detach(*this);
    cell_ = nullptr;
}
