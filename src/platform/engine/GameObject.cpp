/*
 * Carries out the changes to an object that the engine must know of, passing them to the current
 * Engine. Each setter returns early when the value stays the same.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (tag != tag_) Engine::current().retag(*this, std::move(tag));
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    activeSelf_ = active;
    Engine::current().activationChanged(*this);
}

void GameObject::attach(std::unique_ptr<Component> component, const ClassInfoBase& info) {
    Component& c = *component;
    // Owner and class info are set before componentAttached, since the engine may wake the
    // component there.
    c.gameObject_ = this;
    c.info_ = &info;
    components_.push_back(std::move(component));
    Engine::current().componentAttached(c);
}

void GameObject::onParentChanged() { Engine::current().parentChanged(*this); }

int GameObject::rootIndex() const {
    if (!scene_) return 0;
    const auto& roots = scene_->roots();
    // An object that is not among the scene's roots gets their count.
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

}  // namespace engine
