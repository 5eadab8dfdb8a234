#include "platform/engine/ClassInfo.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/engine/Component.h"

namespace engine {
namespace {

std::vector<ClassInfoBase*>& registry() {
    static std::vector<ClassInfoBase*> classes;
    return classes;
}

template <class Entries>
auto* findEntry(const Entries& entries, MessageId id) {
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const auto& entry, MessageId key) { return entry.first < key; });
    return it != entries.end() && it->first == id ? &it->second : nullptr;
}

template <class Entries, class Value>
void setEntry(Entries& entries, MessageId id, Value value) {
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const auto& entry, MessageId key) { return entry.first < key; });
    if (it != entries.end() && it->first == id)
        it->second = std::move(value);  // a derived class replaces its base's handler
    else
        entries.insert(it, {id, std::move(value)});
}

}  // namespace

std::string demangle(const char* mangledName) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : mangledName;
    std::free(readable);
    return result;
}

ClassInfoBase::ClassInfoBase(std::string name)
    : name_(std::move(name)), id_(static_cast<std::uint32_t>(registry().size())) {
    registry().push_back(this);
}

const std::vector<ClassInfoBase*>& ClassInfoBase::all() { return registry(); }

const ClassInfoBase::Handler* ClassInfoBase::findHandler(MessageId id) const { return findEntry(handlers_, id); }

const ClassInfoBase::RoutineFactory* ClassInfoBase::findRoutine(MessageId id) const {
    return findEntry(routines_, id);
}

void ClassInfoBase::setHandler(MessageId id, Handler handler) { setEntry(handlers_, id, std::move(handler)); }

void ClassInfoBase::setRoutine(MessageId id, RoutineFactory factory) { setEntry(routines_, id, std::move(factory)); }

void ClassInfoBase::addInstance(Component& component) { instances_.push_back(&component); }

void ClassInfoBase::removeInstance(Component& component) {
    auto it = std::find(instances_.begin(), instances_.end(), &component);
    if (it != instances_.end()) instances_.erase(it);
}

}  // namespace engine
