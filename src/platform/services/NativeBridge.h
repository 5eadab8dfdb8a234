#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::services {

// One argument or result of a native call.
using NativeValue = std::variant<std::monostate, bool, int, std::string, std::vector<std::string>>;

struct NativeCallResult {
    NativeValue value;
    std::string error;  // empty when the call went through
    bool ok() const { return error.empty(); }
};

// A message that the native side sends by name, with one text, to a named object of the game.
struct NativeReply {
    std::string objectName;
    std::string message;
    std::string text;
};

// The phone's native classes, called by class and method name. Their replies are held until
// poll, which sends each one to its object.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    virtual NativeCallResult call(std::string_view className, std::string_view method,
                                  const std::vector<NativeValue>& arguments = {}) = 0;
    virtual void poll() = 0;
};

// Sends a reply to the active object of that name in the current engine. Reply texts may carry
// tokens, so only the object and message names are ever logged.
void deliverNativeReply(const NativeReply& reply);

// The process-wide bridge: the one installed last, or a LocalNativeBridge while none is.
NativeBridge& nativeBridge();
void installNativeBridge(std::unique_ptr<NativeBridge> replacement);

}  // namespace engine::services
