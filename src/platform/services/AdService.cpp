/*
 * Keeps the process-wide ad service in a function-local static, creating a LocalAdService on
 * demand when it is empty.
 */
#include "platform/services/AdService.h"

#include "platform/services/LocalAdService.h"

namespace engine::services {
namespace {

std::unique_ptr<AdService>& currentAdService() {
    static std::unique_ptr<AdService> current;
    return current;
}

}  // namespace

AdService& adService() {
    auto& current = currentAdService();
    if (!current) current = std::make_unique<LocalAdService>();
    return *current;
}

// Destroys the previous service, so references taken from adService() end here; after a null, the
// next call makes a new LocalAdService.
void installAdService(std::unique_ptr<AdService> replacement) { currentAdService() = std::move(replacement); }

}  // namespace engine::services
