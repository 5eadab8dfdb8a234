#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/ObjectMessage.h"

namespace engine::services {

// One argument or result of a native call.
using NativeValue = std::variant<std::monostate, bool, int, std::string, std::vector<std::string>>;

struct NativeCallResult {
    NativeValue value;
    std::string error;  // empty when the call went through
    bool ok() const { return error.empty(); }
};

// The phone's native classes, called by class and method name. Their replies, messages to named
// objects, are held until poll, which delivers them.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    virtual NativeCallResult call(std::string_view className, std::string_view method,
                                  const std::vector<NativeValue>& arguments = {}) = 0;
    virtual void poll() = 0;
};

// The process-wide bridge: the one installed last, or a LocalNativeBridge while none is.
NativeBridge& nativeBridge();
void installNativeBridge(std::unique_ptr<NativeBridge> replacement);

}  // namespace engine::services
