#include "platform/services/SocialNetwork.h"

#include "platform/engine/Files.h"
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
    if (!current) {
        auto local = std::make_unique<LocalSocialNetwork>();
        // A player scripted beside the saved game logs in.
        if (const auto& folder = persistentDataPath(); !folder.empty())
            if (auto user = LocalSocialNetwork::readUserFile(folder / "local_social_network.json"))
                local->setUser(std::move(*user));
        current = std::move(local);
    }
    return *current;
}

void installSocialNetwork(std::unique_ptr<SocialNetwork> replacement) { currentNetwork() = std::move(replacement); }

}  // namespace engine::services
