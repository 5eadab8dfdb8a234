#include "platform/services/NativeBridge.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/LocalNativeBridge.h"

namespace engine::services {
namespace {

std::unique_ptr<NativeBridge>& currentBridge() {
    static std::unique_ptr<NativeBridge> current;
    return current;
}

}  // namespace

void deliverNativeReply(const NativeReply& reply) {
    GameObject* target = findObject(reply.objectName);
    if (!target) {
        logWarning("Native reply '", reply.message, "' for a missing object '", reply.objectName, "'");
        return;
    }
    send(*target, reply.message, reply.text);
}

NativeBridge& nativeBridge() {
    auto& current = currentBridge();
    if (!current) current = std::make_unique<LocalNativeBridge>();
    return *current;
}

void installNativeBridge(std::unique_ptr<NativeBridge> replacement) { currentBridge() = std::move(replacement); }

}  // namespace engine::services
