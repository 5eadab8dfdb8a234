/*
 * Fits a UI object to the real screen and can put its authored placement back. Enabling records
 * that placement and registers with the UI manager, which passes in the two screen factors. A pass
 * resets, scales, then moves, so repeated passes do not add up.
 */
#include "ui/framework/UILayoutAndScaling.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

using engine::Vec3;

void UILayoutAndScaling::ResetLayoutAndScaling() {
    if (!doReset_) return;
    transform().setLocalPosition(initialPivot_);
    transform().setLocalScale(initialScale_);
    doReset_ = false;
}

void UILayoutAndScaling::UpdateLayoutAndScaling(float heightScale, float aspectScale) {
    ApplyRules(heightScale, aspectScale);
    // Texts below were drawn where the object stood; they move with it.
    for (UITextField* field : gameObject().getComponentsInChildren<UITextField>(true)) field->FollowObject();
}

void UILayoutAndScaling::ApplyRules(float heightScale, float aspectScale) {
    ResetLayoutAndScaling();
    doReset_ = true;
    engine::Transform& t = transform();
    if (scalingType != ScalingType::None) {
        // Taken after the reset, so it is the authored scale, which the rule then replaces rather
        // than multiplies.
        initialScale_ = t.localScale();
        switch (scalingType) {
            case ScalingType::KeepPixelSize: t.setLocalScale({heightScale, heightScale, 1}); break;
            case ScalingType::KeepScreenSize: t.setLocalScale({aspectScale, aspectScale, 1}); break;
            case ScalingType::Scale: t.setLocalScale({aspectScale, 1, 1}); break;
            case ScalingType::KeepScreenSizeMin: {
                const float s = std::min(aspectScale, 1.f);
                t.setLocalScale({s, s, 1});
                break;
            }
            case ScalingType::None: break;
        }
    }
    // Recorded before the exits below, so the next reset has a valid position even when no rule
    // moves the object.
    initialPivot_ = t.localPosition();
    if (xLayout == LayoutType::None && yLayout == LayoutType::None) return;

    const UIManager* manager = UIManager::Get();
    const engine::render::Camera* camera = manager ? manager->UICamera() : nullptr;
    if (!camera) return;
    const Vec3 p = manager->ToCameraFrame(t.position());
    const float halfHeight = camera->orthographicSize;
    const float halfWidth = halfHeight * camera->aspect();
    float x = p.x, y = p.y;
    if (xLayout == LayoutType::Inner) x = p.x * aspectScale;
    if (xLayout == LayoutType::Outer) {
        const float w = halfWidth / aspectScale;  // the reference half width
        // Keeps the distance to the nearer side. With a reference half width of 480 and a real one
        // of 640, x = 400 becomes 640 - (480 - 400) = 560, still 80 from the edge.
        x = p.x >= 0 ? halfWidth - (w - p.x) : (w + p.x) - halfWidth;
    }
    if (yLayout == LayoutType::Inner) y = p.y / heightScale;
    if (yLayout == LayoutType::Outer) {
        const float h = halfHeight / heightScale;
        y = p.y >= 0 ? h - (h * heightScale - p.y) : (h * heightScale + p.y) - h;
    }
    t.setPosition(manager->FromCameraFrame({x, y, p.z}));
}

void UILayoutAndScaling::onEnable() {
    // An object disabled after a pass still stands where the pass put it; it goes back first so
    // that the lines below record authored values.
    ResetLayoutAndScaling();
    initialPivot_ = transform().localPosition();
    initialScale_ = transform().localScale();
    if (UIManager* manager = UIManager::Get()) manager->AddLayout(*this);
}

void UILayoutAndScaling::onDisable() {
    if (UIManager* manager = UIManager::Get()) manager->RemoveLayout(*this);
}
