#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/SignalTarget.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/MessageArg.h"

namespace QRT::Core {

// An event whose listeners are (object, method name) pairs: invoking it sends the method name as a
// message to each object, where every component with a handler of that name answers. Nobody
// answering is no error. Targets removed while an invoke runs stay in place until it is over.
class Signal {
public:
    Signal() = default;
    // A copy starts idle, whatever the original was doing.
    Signal(const Signal& other);
    Signal& operator=(const Signal& other);

    static Signal CreateVoid() { return Signal(); }
    // A signal whose invokes pass a T; the type name is descriptive only.
    template <class T>
    static Signal Create() {
        Signal signal;
        signal.argType_ = engine::demangle(typeid(T).name());
        return signal;
    }

    void Invoke() { Invoke(engine::MessageArg()); }
    void Invoke(const engine::MessageArg& value);

    void AddTarget(engine::GameObject* gameObject, std::string_view method);
    // Every target with this object and method.
    void RemoveTarget(engine::GameObject* gameObject, std::string_view method);
    // Every target of this object.
    void RemoveTarget(engine::GameObject* gameObject);
    void RemoveAllTargets();

    const std::vector<SignalTarget>& targets() const { return targets_; }
    const std::string& argType() const { return argType_; }
    bool invoking() const { return invokeDepth_ > 0; }

    // After instantiate: targets inside the copied tree point at the copies.
    void RemapTargets(const engine::ReferenceRemap& remap);

private:
    template <class Matches>
    void RemoveWhere(Matches&& matches);
    void ApplyPendingRemovals();

    std::vector<SignalTarget> targets_;
    std::string argType_;
    int invokeDepth_ = 0;  // more than one when a handler invokes the same signal again
    std::vector<std::size_t> indicesToRemove_;
};

}  // namespace QRT::Core
