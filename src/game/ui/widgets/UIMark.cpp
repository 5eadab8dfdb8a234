/*
 * Finds two named children and switches their visibility. The search runs on waking and again in
 * SetMarkActive while neither child is held, so that call may come before awake; a child not found
 * is skipped.
 */
#include "game/ui/widgets/UIMark.h"

#include "platform/engine/GameObject.h"

namespace {

engine::GameObject* Child(const engine::Transform& parent, std::string_view name) {
    engine::Transform* child = parent.find(name);
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

void UIMark::awake() { FindChildren(); }

void UIMark::FindChildren() {
    activeObj = Child(transform(), "active");
    inactiveObj = Child(transform(), "inactive");
}

void UIMark::SetMarkActive(bool active) {
    if (!activeObj && !inactiveObj) FindChildren();  // a mark below a hidden row has not woken yet
    if (activeObj) activeObj->setActive(active);
    if (inactiveObj) inactiveObj->setActive(active);
}
