#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/MessageArg.h"
#include "platform/engine/MessageId.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ReferenceRemap.h"
#include "platform/engine/Routine.h"

namespace engine {

class Component;

// What the engine knows of one component class: its name, execution order, which
// per-frame callbacks it overrides, its message handlers, named routines and Ref fields, and its
// live instances.
class ClassInfoBase {
public:
    using Handler = std::function<void(Component&, const MessageArg&)>;
    using RoutineFactory = std::function<Routine(Component&, const MessageArg&)>;
    using ReferenceField = std::function<void(Component&, const ReferenceRemap&)>;

    const std::string& name() const { return name_; }
    std::uint32_t id() const { return id_; }
    int executionOrder() const { return order_; }
    bool hasUpdate() const { return hasUpdate_; }
    bool hasFixedUpdate() const { return hasFixedUpdate_; }
    bool hasLateUpdate() const { return hasLateUpdate_; }
    // The class's detail::typeTag: whether a component is of exactly this class.
    const void* typeTag() const { return typeTag_; }

    const Handler* findHandler(MessageId id) const;
    const RoutineFactory* findRoutine(MessageId id) const;
    std::unique_ptr<Component> clone(const Component& original) const { return clone_(original); }
    // Points the declared Ref fields of a fresh copy at the copies of their targets.
    void remapReferences(Component& copy, const ReferenceRemap& remap) const;

    // Live instances of exactly this class (any activity), in no particular order.
    const std::vector<Component*>& instances() const { return instances_; }
    void addInstance(Component& component);
    void removeInstance(Component& component);

    static const std::vector<ClassInfoBase*>& all();

protected:
    explicit ClassInfoBase(std::string name);  // registers the class
    void setHandler(MessageId id, Handler handler);
    void setRoutine(MessageId id, RoutineFactory factory);
    void addReference(ReferenceField field) { references_.push_back(std::move(field)); }

    int order_ = 0;
    bool hasUpdate_ = false, hasFixedUpdate_ = false, hasLateUpdate_ = false;
    std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
    const void* typeTag_ = nullptr;

private:
    std::string name_;
    std::uint32_t id_;
    std::vector<std::pair<MessageId, Handler>> handlers_;         // sorted by id
    std::vector<std::pair<MessageId, RoutineFactory>> routines_;  // sorted by id
    std::vector<ReferenceField> references_;  // repeats are harmless: a remapped Ref remaps to itself
    std::vector<Component*> instances_;
};

std::string demangle(const char* mangledName);

// Debug builds warn, once per name, of a message sent or a routine stopped by a name that no
// component class declares (a routine started under a name declares it too): a typo there
// would otherwise do nothing in silence. Every class that can be added is registered at start-up.
#ifdef NDEBUG
inline void checkMessageName(MessageId) {}
inline void checkRoutineName(std::string_view) {}
inline void noteRoutineName(std::string_view) {}
#else
void checkMessageName(MessageId name);
void checkRoutineName(std::string_view name);
void noteRoutineName(std::string_view name);
#endif

template <class T>
class ClassInfo;

namespace detail {

// One address per class, standing for it without its ClassInfo.
template <class T>
inline constexpr char typeTag = 0;

template <class C, class A>
bool readArg(const MessageArg& arg, std::remove_cvref_t<A>& out, std::string_view message) {
    if (arg.read(out)) return true;
    logError("message \"", message, "\" to ", demangle(typeid(C).name()), ": argument of the wrong type");
    return false;
}

// What a class's own entries are written over: the entries of the base it names with
// `using Base = ...`, or none.
template <class T>
struct BaseInfo {
    using type = ClassInfoBase;
};
template <class T>
    requires requires { typename T::Base; }
struct BaseInfo<T> {
    using type = ClassInfo<typename T::Base>;
};

}  // namespace detail

// Whether T's describe accepts T's ClassInfo (a describe typed for another class does not).
template <class T>
concept Describable = requires(ClassInfo<T>& c) { T::describe(c); };

// Filled once per class by the static `describe(auto& c)` of the class and of its bases, the
// furthest base first: a class keeps its bases' handlers, routines and order, and its own describe
// adds to them or replaces them by name. ClassInfo<T> is a ClassInfo<T::Base>, so a describe typed
// for a base's ClassInfo serves its derived classes too.
template <class T>
class ClassInfo : public detail::BaseInfo<T>::type {
public:
    ClassInfo();

    void order(int executionOrder) { this->order_ = executionOrder; }

    // A handler reached by `send`/`broadcast`. It may take no argument or one;
    // one that returns a Routine starts it on the receiving component.
    template <class U, class R>
    void message(std::string_view name, R (U::*fn)()) {
        static_assert(std::is_base_of_v<U, T>);
        this->setHandler(MessageId(name), [fn, id = MessageId(name)](Component& c, const MessageArg&) {
            invoke(static_cast<T&>(c), id, [&](T& self) { return (self.*fn)(); });
        });
    }
    template <class U, class R, class A>
    void message(std::string_view name, R (U::*fn)(A)) {
        static_assert(std::is_base_of_v<U, T>);
        this->setHandler(MessageId(name), [fn, id = MessageId(name)](Component& c, const MessageArg& arg) {
            std::remove_cvref_t<A> value{};
            if (!detail::readArg<T, A>(arg, value, id.name())) return;
            invoke(static_cast<T&>(c), id, [&](T& self) { return (self.*fn)(value); });
        });
    }

    // A routine that can be started and stopped by name.
    template <class U>
    void routine(std::string_view name, Routine (U::*fn)()) {
        static_assert(std::is_base_of_v<U, T>);
        this->setRoutine(MessageId(name),
                         [fn](Component& c, const MessageArg&) { return (static_cast<T&>(c).*fn)(); });
    }
    template <class U, class A>
    void routine(std::string_view name, Routine (U::*fn)(A)) {
        static_assert(std::is_base_of_v<U, T>);
        this->setRoutine(MessageId(name), [fn, id = MessageId(name)](Component& c, const MessageArg& arg) {
            std::remove_cvref_t<A> value{};
            if (!detail::readArg<T, A>(arg, value, id.name())) return Routine();
            return (static_cast<T&>(c).*fn)(value);
        });
    }

    // A Ref field that instantiate points at the copy of its target when the target is copied
    // along; one to anything outside the copied tree stays. (remapReferences does the rest.)
    template <class U, class R>
    void reference(Ref<R> U::*field) {
        static_assert(std::is_base_of_v<U, T>);
        this->addReference(
            [field](Component& c, const ReferenceRemap& remap) { remap.remap(static_cast<T&>(c).*field); });
    }

protected:
    // As the base part of a derived class's info, named after that class.
    explicit ClassInfo(std::string name);

private:
    template <class Call>
    static void invoke(T& self, MessageId id, Call&& call);
};

template <class T>
ClassInfo<T>& classInfo();

}  // namespace engine
