#pragma once

#include "platform/engine/Component.h"

class NeverendingBlock;
namespace engine {
class GameObject;
}

// An object of a block that belongs to some of the block's difficulty layers (bit i of the mask
// for layer i). When its block is placed it is shown if the block's active layer is one of them,
// and hidden otherwise: its renderers and colliders, and those of its active children.
class NeverendingObject : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnMove", &NeverendingObject::OnMove); }

    int layersMask = 0;  // scene data

    bool IsVisibleOn(const NeverendingBlock& block) const;

private:
    void OnMove();
    static void ShowSurfaces(engine::GameObject& object, bool visible);
};
