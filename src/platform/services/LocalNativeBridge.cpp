/*
 * Routes each native call to the handler registered for its class and method, and queues replies
 * until poll() delivers them.
 */
#include "platform/services/LocalNativeBridge.h"

#include <utility>

#include "platform/engine/Log.h"

namespace engine::services {
namespace {

// Class "Store" and method "buy" give "Store.buy"; registering the same pair again replaces the
// earlier handler.
std::string handlerKey(std::string_view className, std::string_view method) {
    std::string key(className);
    key += '.';
    key += method;
    return key;
}

}  // namespace

NativeCallResult LocalNativeBridge::call(std::string_view className, std::string_view method,
                                         const std::vector<NativeValue>& arguments) {
    auto handler = handlers_.find(handlerKey(className, method));
    if (handler == handlers_.end()) {
        logDebug("Native call without a native side: ", className, ".", method);
        return {};
    }
    return handler->second(arguments);
}

void LocalNativeBridge::setHandler(std::string_view className, std::string_view method, Handler handler) {
    handlers_[handlerKey(className, method)] = std::move(handler);
}

void LocalNativeBridge::reply(ObjectMessage reply) { pending_.push_back(std::move(reply)); }

void LocalNativeBridge::poll() {
    if (pending_.empty()) return;
    delivering_.clear();
    // Swapping before the loop means that a reply() made during delivery lands in pending_ and
    // waits for the next poll, rather than growing the vector being walked.
    std::swap(delivering_, pending_);
    for (const auto& reply : delivering_) deliverObjectMessage(reply);
    delivering_.clear();
}

}  // namespace engine::services
