#include "platform/services/NativeBridge.h"

#include "platform/services/LocalNativeBridge.h"

namespace engine::services {
namespace {

std::unique_ptr<NativeBridge>& currentBridge() {
    static std::unique_ptr<NativeBridge> current;
    return current;
}

}  // namespace

NativeBridge& nativeBridge() {
    auto& current = currentBridge();
    if (!current) current = std::make_unique<LocalNativeBridge>();
    return *current;
}

void installNativeBridge(std::unique_ptr<NativeBridge> replacement) { currentBridge() = std::move(replacement); }

}  // namespace engine::services
