#include "platform/services/SignInService.h"

#include "platform/services/LocalSignInService.h"

namespace engine::services {
namespace {

std::unique_ptr<SignInService>& currentService() {
    static std::unique_ptr<SignInService> current;
    return current;
}

}  // namespace

SignInService& signInService() {
    auto& current = currentService();
    if (!current) current = std::make_unique<LocalSignInService>();
    return *current;
}

void installSignInService(std::unique_ptr<SignInService> replacement) { currentService() = std::move(replacement); }

}  // namespace engine::services
