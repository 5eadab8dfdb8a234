#include "platform/services/SignInService.h"

#include "platform/engine/Files.h"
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
    if (!current) {
        auto local = std::make_unique<LocalSignInService>();
        // An account scripted beside the saved game signs in.
        if (const auto& folder = persistentDataPath(); !folder.empty())
            if (auto account = LocalSignInService::readAccountFile(folder / "local_sign_in.json"))
                local->setAccount(std::move(*account));
        current = std::move(local);
    }
    return *current;
}

void installSignInService(std::unique_ptr<SignInService> replacement) { currentService() = std::move(replacement); }

}  // namespace engine::services
