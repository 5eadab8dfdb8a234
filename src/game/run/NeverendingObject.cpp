/*
 * On OnMove the object tests its layer mask against the active layer of the block on its direct
 * parent, then enables or disables its surfaces to match, sending one message before and one
 * after.
 */
#include "game/run/NeverendingObject.h"

#include "game/run/NeverendingBlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WorldBounds.h"

bool NeverendingObject::IsVisibleOn(const NeverendingBlock& block) const {
    // A mask of 5 (bits 0 and 2) matches layers 0 and 2. The modulo keeps the shift below 32, so
    // layer 32 shares bit 0.
    return block.activeLayer >= 0 && (layersMask & (1 << (block.activeLayer % 32))) != 0;
}

void NeverendingObject::OnMove() {
    engine::send(gameObject(), "ObjectOnMoveBefore");
    const engine::Transform* parent = transform().parent();
    const NeverendingBlock* block = parent ? parent->gameObject().getComponent<NeverendingBlock>() : nullptr;
    ShowSurfaces(gameObject(), block && IsVisibleOn(*block));
    engine::send(gameObject(), "ObjectOnMoveAfter");
}

// Renderers and colliders are the components that cover a box in the world.
void NeverendingObject::ShowSurfaces(engine::GameObject& object, bool visible) {
    for (std::size_t i = 0; i < object.componentSlots(); ++i) {
        engine::Component* component = object.componentAt(i);
        if (component && dynamic_cast<engine::WorldBounds*>(component)) component->setEnabled(visible);
    }
    for (engine::Transform* child : object.transform().children())
        if (child->gameObject().activeInHierarchy()) ShowSurfaces(child->gameObject(), visible);
}
