// Destroying objects and components: at once, or queued to the end of the frame.
#include "platform/engine/Engine.h"

#include <algorithm>

namespace engine {

// The flag lets an object enter the queue once however often it is asked for. Nothing else changes
// until flushDestroyed runs.
void Engine::destroy(GameObject& object) {
    if (object.destroyed_ || object.destroyQueued_) return;
    object.destroyQueued_ = true;
    pendingDestroy_.push_back(Ref<Object>(&object));
}

void Engine::destroy(Component& component) {
    // Components have no queued flag, so one may be listed twice; destroyNow returns at once for a
    // component that is already destroyed.
    if (!component.destroyed_) pendingDestroy_.push_back(Ref<Object>(&component));
}

void Engine::destroyImmediate(GameObject& object) { destroyNow(object); }

void Engine::destroyImmediate(Component& component) { destroyNow(component); }

void Engine::destroyNow(GameObject& object) {
    if (object.destroyed_) return;
    destroySubtree(object);
    // Here the object leaves its parent's or scene's list straight away, while flushDestroyed
    // marks the lists and compacts them together.
    if (object.transform_.parent_)
        object.transform_.detachFromParent();
    else
        removeRoot(object);
    object.scene_ = nullptr;
}

void Engine::destroySubtree(GameObject& object) {
    // Children destroyed earlier in this frame may still be listed: they are skipped.
    std::vector<GameObject*> subtree{&object};
    // The vector grows while it is walked, so it is indexed. Parents come before children: A with
    // children B and C, and D under B, gives A, B, C, D.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.children_)
            if (!child->gameObject().destroyed_) subtree.push_back(&child->gameObject());

    // The whole subtree is marked before any callback runs, so a callback that destroys one of
    // these objects again does nothing. Every onDisable then runs before the first onDestroy.
    for (GameObject* o : subtree) o->destroyed_ = true;
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (Component* c = o->components_[i].get(); c && c->enabledCalled_) {
                // Cleared before the callback, so that the destroyNow pass below does not call
                // onDisable a second time.
                c->enabledCalled_ = false;
                c->onDisable();
            }
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (Component* c = o->components_[i].get()) destroyNow(*c);

    for (GameObject* o : subtree) {
        // The top object keeps its scene_ here; the callers clear it when they take the object out
        // of its list.
        if (o != &object) o->scene_ = nullptr;
        removeFromTagIndex(*o);
        o->releaseHandle();
        removeObject(*o);
    }
}

void Engine::removeObject(GameObject& object) {
    // Swapping the last object into the gap keeps this constant time; the order means nothing.
    const std::size_t index = object.objectIndex_;
    // Ownership moves to deadObjects_, so pointers to the object stay valid until flushDestroyed
    // empties that list.
    deadObjects_.push_back(std::move(objects_[index]));
    // Removing A from [A, B, C] puts C at index 0 and leaves [C, B]. The last object needs no
    // swap: its slot has just been moved from, and following it would dereference null.
    if (index + 1 < objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->objectIndex_ = index;
    }
    objects_.pop_back();
}

void Engine::destroyRoots(Scene& scene) {
    auto& roots = scene.roots_;
    // Callbacks may destroy or add roots meanwhile; every root before i is destroyed.
    for (std::size_t i = 0; i < roots.size();) {
        // The index stays put after a destroy, so the same slot is read again and passed only once
        // its root is marked destroyed.
        if (roots[i]->destroyed_)
            ++i;
        else
            destroySubtree(*roots[i]);
    }
    for (GameObject* root : roots) root->scene_ = nullptr;
    roots.clear();
    scene.rootsToCompact_ = false;
}

void Engine::compactDestroyedChildren() {
    // Each list is walked once however many of its entries went this frame, keeping the order.
    for (auto& ref : parentsToCompact_)
        if (GameObject* parent = ref.get()) {
            // A parent that was itself destroyed since it was recorded is skipped, as its ref
            // gives null.
            std::erase_if(parent->transform_.children_, [](Transform* child) {
                GameObject& object = child->gameObject();
                if (!object.destroyed_) return false;
                object.scene_ = nullptr;
                return true;
            });
            parent->childrenToCompact_ = false;
        }
    parentsToCompact_.clear();
    auto compactRoots = [](Scene& scene) {
        if (!scene.rootsToCompact_) return;
        std::erase_if(scene.roots_, [](GameObject* root) {
            if (!root->destroyed_) return false;
            root->scene_ = nullptr;
            return true;
        });
        scene.rootsToCompact_ = false;
    };
    compactRoots(*keptScene_);
    for (auto& scene : scenes_) compactRoots(*scene);
}

void Engine::destroyNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    c.destroyed_ = true;
    routines_.stopAll(c);
    // A component that never woke gets no onDestroy, but is still unregistered and released.
    if (c.awoken_) c.onDestroy();
    const_cast<ClassInfoBase*>(c.info_)->removeInstance(c);
    c.releaseHandle();
    // A surviving object must drop the dead slot in flushDestroyed; a destroyed one takes its
    // slots with it.
    if (!c.gameObject_->destroyed_) objectsWithDeadSlots_.push_back(c.gameObject_);
}

void Engine::flushDestroyed() {
    // Objects destroyed here leave their parents' lists together, once all are destroyed.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* o = pendingDestroy_[i].get();
        if (auto* object = dynamic_cast<GameObject*>(o)) {
            if (Transform* parent = object->transform_.parent_) {
                GameObject& parentObject = parent->gameObject();
                // The flag records each parent once, so many children destroyed under one parent
                // cost a single pass over its list.
                if (!parentObject.childrenToCompact_) parentsToCompact_.emplace_back(&parentObject);
                parentObject.childrenToCompact_ = true;
            } else if (object->scene_) {
                object->scene_->rootsToCompact_ = true;
            }
            destroySubtree(*object);
        } else if (auto* component = dynamic_cast<Component*>(o)) {
            destroyNow(*component);
        }
    }
    pendingDestroy_.clear();
    compactDestroyedChildren();
    updateList_.compact();
    fixedList_.compact();
    lateList_.compact();
    // These lists hold raw pointers, so destroyed components must leave them before their memory
    // is freed below.
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    std::erase_if(batch_, [](Component* c) { return c->destroyed_; });
    for (GameObject* object : objectsWithDeadSlots_) {
        auto& slots = object->components_;
        for (auto& slot : slots)
            if (slot && slot->destroyed_) deadComponents_.push_back(std::move(slot));
        std::erase(slots, nullptr);
    }
    objectsWithDeadSlots_.clear();
    deadComponents_.clear();
    // Freed last, because objectsWithDeadSlots_ may name an object that was destroyed later in the
    // same frame.
    deadObjects_.clear();
}

}  // namespace engine
