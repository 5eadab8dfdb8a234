#pragma once

#include "core/level/LevelObject.h"

// A level object that moves: every frame it takes its new box, files itself where the box now
// belongs and keeps the previous frame's matrices beside the current ones.
class MovableLevelObject : public LevelObject {
public:
    using Base = LevelObject;
    using LevelObject::LevelObject;

    bool IsMovable() const override { return true; }
    const QRT::Math::QRTMatrix4x4& PrevLocalToWorld() const { return prevLocalToWorld_; }
    const QRT::Math::QRTMatrix4x4& PrevWorldToLocal() const { return prevWorldToLocal_; }

    void Initialize() override;
    void update() override;

private:
    QRT::Math::QRTMatrix4x4 prevLocalToWorld_;
    QRT::Math::QRTMatrix4x4 prevWorldToLocal_;
};
