/*
 * Builds a pixel matrix from the object's pose: x = 0.5 on an 800-pixel-wide screen gives 400,
 * while z passes unscaled and scale stays 1.
 */
#include "ui/framework/legacy/UICollectionNode.h"

#include "core/EngineMath.h"
#include "platform/engine/GameObject.h"
#include "ui/framework/legacy/UIManager_OLD.h"

void UICollectionNode::lateUpdate() {
    const engine::Vec3 p = transform().position();
    const QRT::Math::QRTVector3 pixels{p.x * UIManager_OLD::screenWidth(), p.y * UIManager_OLD::screenHeight(), p.z};
    collection_.SetTransform(
        QRT::Math::QRTMatrix4x4::TRS(pixels, QRT::Math::FromEngine(transform().rotation()), {1, 1, 1}));
}
