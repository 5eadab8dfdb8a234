#pragma once

#include "platform/engine/Component.h"
#include "ui/framework/legacy/UICollection.h"

// Drives a collection of the older UI system from its object: after every frame's updates the
// collection takes the object's position (as fractions of the screen) and rotation; it shows
// and hides with the component and is destroyed with it.
class UICollectionNode : public engine::Component {
public:
    UICollectionNode() = default;
    UICollectionNode(const UICollectionNode& other) : engine::Component(other) {}

    QRT::UI::UICollection& Collection() { return collection_; }

    void lateUpdate() override;
    void onEnable() override { collection_.SetVisibility(true); }
    void onDisable() override { collection_.SetVisibility(false); }
    void onDestroy() override { collection_.Destroy(); }

private:
    QRT::UI::UICollection collection_;
};
