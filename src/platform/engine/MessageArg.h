#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Record.h"
#include "platform/engine/Ref.h"

namespace engine {

// The single optional argument of a message sent by name. Engine objects travel as handles,
// so a receiver never sees a destroyed object; any other record type travels by value.
class MessageArg {
public:
    using Value = std::variant<std::monostate, bool, int, float, double, std::string, Vec2, Vec3, Quat,
                               ObjectHandle, Record>;

    MessageArg() = default;
    MessageArg(bool v) : value_(v) {}
    MessageArg(int v) : value_(v) {}
    MessageArg(float v) : value_(v) {}
    MessageArg(double v) : value_(v) {}
    MessageArg(std::string v) : value_(std::move(v)) {}
    MessageArg(const char* v) : value_(std::string(v)) {}
    MessageArg(Vec2 v) : value_(v) {}
    MessageArg(Vec3 v) : value_(v) {}
    MessageArg(Quat v) : value_(v) {}
    template <class T>
        requires std::is_base_of_v<Object, T>
    MessageArg(T* object) : value_(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}) {}
    template <class T>
    MessageArg(const Ref<T>& ref) : value_(ref.handle()) {}
    // Any other record (enumerations, small structs) by value, in place when small.
    template <class T>
        requires(!std::is_pointer_v<std::decay_t<T>> && !std::is_arithmetic_v<std::decay_t<T>> &&
                 !std::is_same_v<std::decay_t<T>, MessageArg> && !std::is_convertible_v<T, std::string> &&
                 !std::is_same_v<std::decay_t<T>, Vec2> && !std::is_same_v<std::decay_t<T>, Vec3> &&
                 !std::is_same_v<std::decay_t<T>, Quat> && !std::is_same_v<std::decay_t<T>, ObjectHandle>)
    MessageArg(T&& record) : value_(Record(std::forward<T>(record))) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    const Value& value() const { return value_; }

    // Reads the argument as T; false when it holds another kind. An int is accepted as a float.
    template <class T>
    bool read(T& out) const;

private:
    Value value_;
};

template <class T>
bool MessageArg::read(T& out) const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_pointer_t<U>>) {
        const auto* handle = std::get_if<ObjectHandle>(&value_);
        if (!handle) return false;
        Object* object = Object::resolve(*handle);
        out = dynamic_cast<U>(object);
        return object == nullptr || out != nullptr;
    } else if constexpr (std::is_same_v<U, float>) {
        if (const auto* f = std::get_if<float>(&value_)) { out = *f; return true; }
        if (const auto* i = std::get_if<int>(&value_)) { out = static_cast<float>(*i); return true; }
        return false;
    } else if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int> || std::is_same_v<U, double> ||
                         std::is_same_v<U, std::string> || std::is_same_v<U, Vec2> || std::is_same_v<U, Vec3> ||
                         std::is_same_v<U, Quat>) {
        const auto* v = std::get_if<U>(&value_);
        if (!v) return false;
        out = *v;
        return true;
    } else {
        const auto* held = std::get_if<Record>(&value_);
        const U* record = held ? held->get<U>() : nullptr;
        if (!record) return false;
        out = *record;
        return true;
    }
}

}  // namespace engine
