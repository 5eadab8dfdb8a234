#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIWheelArrow;

namespace engine {
class Rigidbody2D;
}

// A light of the wheel: a rim dot or a slice, with its lit and unlit looks. A dot coming under
// the pointer while the wheel turns lights up, ticks and tells the pointer.
class UIWheelActiveElement : public engine::Component {
public:
    static constexpr float kUnderPointerDegrees = 7.5f;
    static constexpr float kTickSeconds = 0.1f;  // of master time between two ticks of one dot

    engine::Ref<engine::GameObject> selectedGraphic, normalGraphic;  // scene data

    void ShowLit(bool lit);
    bool IsLit() const;
    bool IsADot() const { return isADot; }

    void awake() override;
    void fixedUpdate() override;

private:
    void Tick();

    engine::Ref<engine::Rigidbody2D> wheelRb;
    engine::Ref<engine::GameObject> centerTransformRef;
    engine::Ref<UIWheelArrow> wheelArrow;
    bool isADot = false;
    float tickTimer = -1;  // master time of this dot's last tick
};
