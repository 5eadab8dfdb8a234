#pragma once

#include <string>
#include <string_view>

#include "core/math/QRTBounds.h"
#include "core/math/QRTMatrix4x4.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace QRT::Level {
class LevelCell;
}

// Marks an object as part of the level: filed in the level root's spatial index by its world box,
// found by queries through its category (empty: none) and its layers mask.
class LevelObject : public engine::Component {
public:
    explicit LevelObject(std::string category = {}, int layersMask = 0);
    LevelObject(const LevelObject& other);  // a copy is filed nowhere
    ~LevelObject() override;

    const std::string& Category() const { return category_; }
    int CategoryId() const { return categoryId_; }
    void SetCategory(std::string category);
    int LayersMask() const { return layersMask_; }
    void SetLayersMask(int layersMask);

    virtual bool IsMovable() const { return false; }
    QRT::Level::LevelCell* Cell() const { return cell_; }
    engine::Transform& Transform() const { return transform(); }
    const QRT::Math::QRTMatrix4x4& LocalToWorld() const { return localToWorld_; }
    const QRT::Math::QRTMatrix4x4& WorldToLocal() const { return worldToLocal_; }
    const QRT::Math::QRTBounds& Bounds() const { return bounds_; }
    // Stores the box and files the object again where the new box belongs.
    void SetBounds(const QRT::Math::QRTBounds& bounds);

    // Takes the matrices and world box, files the object under the level root and sends it "OnInit".
    virtual void Initialize();

    void onDestroy() override { Unfile(); }

protected:
    void CacheMatrices();
    // The box of its renderer, else of its collider, else an empty box at its position.
    QRT::Math::QRTBounds ComputeBounds() const;
    void FileIn(QRT::Level::LevelCell& cell);
    // Moves the object to the cell that contains its box now, searching from where it is.
    void Refile();

    QRT::Math::QRTBounds bounds_;

private:
    friend class QRT::Level::LevelCell;
    void Unfile();
    void ForgetCell() { cell_ = nullptr; }

    std::string category_;
    int categoryId_;
    int layersMask_;
    QRT::Math::QRTMatrix4x4 localToWorld_;
    QRT::Math::QRTMatrix4x4 worldToLocal_;
    QRT::Level::LevelCell* cell_ = nullptr;
};
