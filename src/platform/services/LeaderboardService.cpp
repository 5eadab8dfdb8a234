#include "platform/services/LeaderboardService.h"

#include "platform/engine/Files.h"
#include "platform/services/LocalLeaderboardService.h"

namespace engine::services {
namespace {

struct CurrentService {
    std::unique_ptr<LeaderboardService> service;
    bool installed = false;
    std::filesystem::path folder;  // of the local service made by default
};

CurrentService& currentService() {
    static CurrentService current;
    return current;
}

}  // namespace

// The local service made by default follows the persistent data folder, so a new folder never
// gets the players of the last one.
LeaderboardService& leaderboardService() {
    auto& current = currentService();
    const auto& folder = persistentDataPath();
    if (!current.service || (!current.installed && current.folder != folder)) {
        current.service = std::make_unique<LocalLeaderboardService>(folder.empty() ? folder : folder / "local_leaderboard.json");
        current.folder = folder;
        current.installed = false;
    }
    return *current.service;
}

void installLeaderboardService(std::unique_ptr<LeaderboardService> replacement) {
    auto& current = currentService();
    current.service = std::move(replacement);
    current.installed = current.service != nullptr;
}

}  // namespace engine::services
