#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Object.h"
#include "platform/engine/RoutineScheduler.h"

namespace engine {

class GameObject;
class Transform;
class Collider;       // defined by the physics layer
struct Collision;     // defined by the physics layer

// Base of every behaviour attached to a game object. The engine calls the callbacks;
// a class lists its messages, routines and execution order in `static void describe(auto& c)`.
// A class derived from another component class names it, `using Base = Vehicle;`, to keep
// that class's entries (see ClassInfo).
class Component : public Object {
public:
    ~Component() override = default;

    static void describe(auto& /*c*/) {}  // a class without entries of its own

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const ClassInfoBase& classInfo() const { return *info_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledCalled_; }
    bool destroyed() const { return destroyed_; }

    // Routines: run at once up to their first wait; they end with the component or
    // when its object is deactivated.
    RoutineId startRoutine(Routine routine, std::string_view name = {});
    bool startRoutine(std::string_view name, const MessageArg& arg = {});  // a routine declared in describe
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    template <class T>
    T* getComponent() const;

    // Engine callbacks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationQuit() {}
    // After instantiate, for references describe cannot declare with `c.reference(&T::field)`
    // (in containers, say): point those into the original tree at the copy instead.
    virtual void remapReferences(const ReferenceRemap&) {}

protected:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class Engine;
    friend class GameObject;
    friend class ComponentList;
    friend class ClassInfoBase;

    GameObject* gameObject_ = nullptr;
    const ClassInfoBase* info_ = nullptr;
    std::size_t instanceIndex_ = 0;  // in info_->instances()
    std::uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool destroyed_ = false;
    bool inUpdateList_ = false, inFixedList_ = false, inLateList_ = false;
};

template <class T>
template <class Call>
void ClassInfo<T>::invoke(T& self, MessageId id, Call&& call) {
    using Result = decltype(call(self));
    if constexpr (std::is_same_v<Result, Routine>) {
        self.startRoutine(call(self), id.name());
    } else {
        call(self);
    }
}

template <class T>
std::unique_ptr<Component> cloneComponent(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(original));
    } else {
        logError("instantiate: ", demangle(typeid(T).name()), " cannot be copied");
        return nullptr;
    }
}

template <class T>
ClassInfo<T>::ClassInfo(std::string name) : detail::BaseInfo<T>::type(std::move(name)) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (requires { typename T::Base; })
        static_assert(std::is_base_of_v<typename T::Base, T> && !std::is_same_v<typename T::Base, T>,
                      "`using Base = ...` names the component class this class derives from");
    static_assert(Describable<T>,
                  "describe cannot take this class's ClassInfo: type it `auto&`, or name the class "
                  "whose ClassInfo it takes as the base (`using Base = ...`)");
    // A class without a describe of its own runs its nearest base's again. That changes nothing:
    // handlers and routines are keyed by name, and a Ref field remapped twice stays right.
    T::describe(*this);
    this->typeTag_ = &detail::typeTag<T>;  // after the bases' parts, so that the class's own stays
}

template <class T>
ClassInfo<T>::ClassInfo() : ClassInfo(demangle(typeid(T).name())) {
    this->hasUpdate_ = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    this->hasFixedUpdate_ = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    this->hasLateUpdate_ = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    this->clone_ = &cloneComponent<T>;
}

template <class T>
ClassInfo<T>& classInfo() {
    static ClassInfo<T> info;
    return info;
}

namespace detail {

// Named by addComponent<T>, so that T is registered at start-up, before any name is checked.
template <class T>
inline const ClassInfoBase& registeredAtStartup = classInfo<T>();

}  // namespace detail

}  // namespace engine
