#pragma once

#include <cstdint>

#include "core/IntrusiveListNode.h"
#include "platform/engine/Math.h"

// Adapts one UI object, authored for the 960 x 640 reference screen, to the real screen: it can
// rescale the object and keep its distance from the nearer screen edge or its place as a fraction
// of the screen. Laying out always starts again from the authored placement.
class UILayoutAndScaling : public IntrusiveListNode<UILayoutAndScaling> {
public:
    using Base = IntrusiveListNode<UILayoutAndScaling>;

    enum class LayoutType : std::int32_t { None = 0, Outer = 1, Inner = 2 };
    enum class ScalingType : std::int32_t { None = 0, KeepPixelSize = 1, KeepScreenSize = 2, Scale = 3, KeepScreenSizeMin = 4 };

    UILayoutAndScaling() = default;
    UILayoutAndScaling(const UILayoutAndScaling& other)
        : IntrusiveListNode<UILayoutAndScaling>(other),
          xLayout(other.xLayout),
          yLayout(other.yLayout),
          scalingType(other.scalingType) {}

    // Scene data.
    LayoutType xLayout = LayoutType::None;
    LayoutType yLayout = LayoutType::None;
    ScalingType scalingType = ScalingType::None;

    // Restores the authored placement when the object is laid out.
    void ResetLayoutAndScaling();
    // heightScale = reference height / screen height; aspectScale = the screen's aspect over 3:2.
    void UpdateLayoutAndScaling(float heightScale, float aspectScale);

    engine::Vec3 InitialPivot() const { return initialPivot_; }
    engine::Vec3 InitialScale() const { return initialScale_; }

    void onEnable() override;
    void onDisable() override;

private:
    void ApplyRules(float heightScale, float aspectScale);

    engine::Vec3 initialPivot_;
    engine::Vec3 initialScale_;
    bool doReset_ = false;
};
