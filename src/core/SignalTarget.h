#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/MessageId.h"
#include "platform/engine/Ref.h"

namespace QRT::Core {

// One listener of a signal: an object and the name of the method sent to it.
class SignalTarget {
public:
    SignalTarget() = default;
    SignalTarget(engine::GameObject* gameObject, std::string_view method)
        : gameObject_(gameObject), method_(method), message_(method) {}

    engine::GameObject* gameObject() const { return gameObject_.get(); }
    const std::string& method() const { return method_; }
    engine::MessageId message() const { return message_; }

    // Points at the copy when the object belongs to a tree that was just instantiated.
    void remap(const engine::ReferenceRemap& remap) { remap.remap(gameObject_); }

private:
    engine::Ref<engine::GameObject> gameObject_;
    std::string method_;
    engine::MessageId message_;
};

}  // namespace QRT::Core
