/*
 * Keeps the process-wide list of component classes and, for each class, its handlers and routines
 * sorted by message id, together with its live instances. A class info enters the list when it is
 * constructed; describing the class then fills its entries, which lookups find by binary search.
 * Debug builds also record the declared names, so that the name checks can report an unknown one.
 */
#include "platform/engine/ClassInfo.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/engine/Component.h"

namespace engine {
namespace {

std::vector<ClassInfoBase*>& registry() {
    // Built on first use, because class infos register from static initializers in several files,
    // whose order is not fixed.
    static std::vector<ClassInfoBase*> classes;
    return classes;
}

// Gives null when the id is absent. The pointer leads into the vector, so a later insertion may
// invalidate it.
template <class Entries>
auto* findEntry(const Entries& entries, MessageId id) {
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const auto& entry, MessageId key) { return entry.first < key; });
    return it != entries.end() && it->first == id ? &it->second : nullptr;
}

template <class Entries, class Value>
void setEntry(Entries& entries, MessageId id, Value value) {
    // Inserting at the lower bound keeps the ids ascending, as findEntry needs: 5 added to 2 and 9
    // goes between them.
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const auto& entry, MessageId key) { return entry.first < key; });
    if (it != entries.end() && it->first == id)
        it->second = std::move(value);  // a derived class replaces its base's handler
    else
        entries.insert(it, {id, std::move(value)});
}

#ifndef NDEBUG
// Which names the registered classes declare, by MessageId value.
struct DeclaredNames {
    std::vector<bool> messages;
    std::vector<bool> routines;
    std::vector<bool> warned;
};

DeclaredNames& declaredNames() {
    static DeclaredNames names;
    return names;
}

// An id past the end counts as not set, since the flags grow only when set is called: id 7 makes
// room for 8 flags.
bool isSet(const std::vector<bool>& flags, MessageId id) { return id.value() < flags.size() && flags[id.value()]; }

void set(std::vector<bool>& flags, MessageId id) {
    if (flags.size() <= id.value()) flags.resize(id.value() + 1);
    flags[id.value()] = true;
}

// Messages and routines share the warned flags, so a name reported as one kind is not reported
// again as the other.
void warnOnce(MessageId id, const char* kind) {
    auto& warned = declaredNames().warned;
    if (isSet(warned, id)) return;
    set(warned, id);
    logWarning(kind, " \"", id.name(), "\" is declared by no component class");
}
#endif

}  // namespace

#ifndef NDEBUG
void checkMessageName(MessageId name) {
    if (!isSet(declaredNames().messages, name)) warnOnce(name, "message");
}

void checkRoutineName(std::string_view name) {
    // A handler that returns a routine starts it under the message's name.
    const auto& names = declaredNames();
    MessageId id(name);
    if (!isSet(names.routines, id) && !isSet(names.messages, id)) warnOnce(id, "routine");
}

void noteRoutineName(std::string_view name) { set(declaredNames().routines, MessageId(name)); }
#endif

std::string demangle(const char* mangledName) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    // Falls back to the mangled name when demangling fails. The readable text is malloc'ed by the
    // ABI call, hence the free.
    std::string result = status == 0 && readable ? readable : mangledName;
    std::free(readable);
    return result;
}

// The id is the class's index in all(), since the size is taken before the push: the first class
// gets 0. The list holds the address, so the info must not move.
ClassInfoBase::ClassInfoBase(std::string name)
    : name_(std::move(name)), id_(static_cast<std::uint32_t>(registry().size())) {
    registry().push_back(this);
}

const std::vector<ClassInfoBase*>& ClassInfoBase::all() { return registry(); }

const ClassInfoBase::Handler* ClassInfoBase::findHandler(MessageId id) const { return findEntry(handlers_, id); }

const ClassInfoBase::RoutineFactory* ClassInfoBase::findRoutine(MessageId id) const {
    return findEntry(routines_, id);
}

void ClassInfoBase::setHandler(MessageId id, Handler handler) {
#ifndef NDEBUG
    set(declaredNames().messages, id);
#endif
    setEntry(handlers_, id, std::move(handler));
}

void ClassInfoBase::setRoutine(MessageId id, RoutineFactory factory) {
#ifndef NDEBUG
    set(declaredNames().routines, id);
#endif
    setEntry(routines_, id, std::move(factory));
}

void ClassInfoBase::remapReferences(Component& copy, const ReferenceRemap& remap) const {
    for (const auto& field : references_) field(copy, remap);
}

void ClassInfoBase::addInstance(Component& component) {
    component.instanceIndex_ = instances_.size();
    instances_.push_back(&component);
}

// Fills the gap with the last instance instead of shifting the rest. With A, B, C, removing A puts
// C in slot 0, sets its index to 0 and drops the last slot. The component must be in the list, as
// its index is used unchecked.
void ClassInfoBase::removeInstance(Component& component) {
    Component*& slot = instances_[component.instanceIndex_];
    slot = instances_.back();
    slot->instanceIndex_ = component.instanceIndex_;
    instances_.pop_back();
}

}  // namespace engine
