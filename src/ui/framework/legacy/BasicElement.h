/*
 * Backs the UIElement interface with plain members: a setter stores its value and the matching
 * getter returns it, with no drawing or range check. The transform, the screen rectangle and the
 * clip are independent, so changing one leaves the others as they were. The clip's name and
 * rectangle are set and cleared together.
 */
#pragma once

#include "ui/framework/legacy/UIElement.h"

namespace QRT::UI {

// An element that keeps what it is told: the state every drawable element of the older system holds.
class BasicElement : public UIElement {
public:
    const QRT::Math::QRTMatrix4x4& Transform() const override { return transform_; }
    void SetTransform(const QRT::Math::QRTMatrix4x4& transform) override { transform_ = transform; }
    engine::render::Rect ScreenRect() const override { return screenRect_; }
    void SetScreenRect(engine::render::Rect rect) override { screenRect_ = rect; }
    engine::render::Color Color() const override { return color_; }
    void SetColor(engine::render::Color color) override { color_ = color; }
    bool Visibility() const override { return visible_; }
    void SetVisibility(bool visible) override { visible_ = visible; }
    int Depth() const override { return depth_; }
    void SetDepth(int depth) override { depth_ = depth; }
    void SetScissorRect(std::string_view name, engine::render::Rect rect) override;
    // Uses only the matrix's position: a rectangle at (10, 20) with a matrix at (5, 6) is stored
    // at (15, 26), its size unchanged.
    void SetScissorRectWithTransform(std::string_view name, engine::render::Rect rect,
                                     const QRT::Math::QRTMatrix4x4& transform) override;
    void RemoveScissorRect() override;
    const std::string& GetScissorRectName() const override { return scissorName_; }
    // Only raises a flag: the stored values stay readable afterwards.
    void Destroy() override { destroyed_ = true; }

    engine::render::Rect ScissorRect() const { return scissorRect_; }
    bool Destroyed() const { return destroyed_; }

private:
    QRT::Math::QRTMatrix4x4 transform_;
    engine::render::Rect screenRect_;
    engine::render::Color color_ = engine::render::Color::white();
    bool visible_ = true;
    int depth_ = 0;
    std::string scissorName_;
    engine::render::Rect scissorRect_;
    bool destroyed_ = false;
};

}  // namespace QRT::UI
