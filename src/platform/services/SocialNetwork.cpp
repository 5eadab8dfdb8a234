#include "platform/services/SocialNetwork.h"

#include "platform/services/LocalSocialNetwork.h"

namespace engine::services {
namespace {

std::unique_ptr<SocialNetwork>& currentNetwork() {
    static std::unique_ptr<SocialNetwork> current;
    return current;
}

}  // namespace

SocialNetwork& socialNetwork() {
    auto& current = currentNetwork();
    if (!current) current = std::make_unique<LocalSocialNetwork>();
    return *current;
}

void installSocialNetwork(std::unique_ptr<SocialNetwork> replacement) { currentNetwork() = std::move(replacement); }

}  // namespace engine::services
