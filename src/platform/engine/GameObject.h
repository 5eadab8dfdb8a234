#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;

// A named object in a scene: tag, layer, active flag, a transform and ordered components.
// Created and destroyed through the Engine, which owns it.
class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Adds a component; outside a scene build it wakes at once when the object is active.
    template <class T, class... Args>
    T& addComponent(Args&&... args);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Components in order; a slot destroyed this frame reads as null until the frame ends.
    std::size_t componentSlots() const { return components_.size(); }
    Component* componentAt(std::size_t i) const { return components_[i].get(); }

private:
    friend class Engine;
    friend class Transform;

    void attach(std::unique_ptr<Component> component, const ClassInfoBase& info);
    void onParentChanged();
    int rootIndex() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool childrenToCompact_ = false;  // destroyed children wait in the list until the frame's destroys end
    std::size_t objectIndex_ = 0;     // in the engine's objects
    std::size_t tagIndex_ = 0;        // among the engine's objects with this tag
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_cast<void>(detail::registeredAtStartup<T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    attach(std::move(component), classInfo<T>());
    return result;
}

template <class T>
T* GameObject::getComponent() const {
    // A final class has no subclass: its components are those made as one, told by their class info.
    if constexpr (std::is_final_v<T>) {
        const void* wanted = &detail::typeTag<std::remove_cv_t<T>>;
        for (const auto& c : components_)
            if (c && !c->destroyed() && c->classInfo().typeTag() == wanted) return static_cast<T*>(c.get());
        return nullptr;
    }
    for (const auto& c : components_)
        if (c && !c->destroyed())
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_)
        if (c && !c->destroyed())
            if (auto* typed = dynamic_cast<T*>(c.get())) result.push_back(typed);
    return result;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* child : transform_.children())
        if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !activeInHierarchy_) return result;
    for (T* own : getComponents<T>()) result.push_back(own);
    for (Transform* child : transform_.children()) {
        auto below = child->gameObject().getComponentsInChildren<T>(includeInactive);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* found = t->gameObject().getComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

}  // namespace engine
