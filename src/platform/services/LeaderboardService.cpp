#include "platform/services/LeaderboardService.h"

#include "platform/engine/Files.h"
#include "platform/services/LocalLeaderboardService.h"

namespace engine::services {
namespace {

std::unique_ptr<LeaderboardService>& currentService() {
    static std::unique_ptr<LeaderboardService> current;
    return current;
}

}  // namespace

LeaderboardService& leaderboardService() {
    auto& current = currentService();
    if (!current) {
        const auto& folder = persistentDataPath();
        current = std::make_unique<LocalLeaderboardService>(folder.empty() ? folder : folder / "local_leaderboard.json");
    }
    return *current;
}

void installLeaderboardService(std::unique_ptr<LeaderboardService> replacement) {
    currentService() = std::move(replacement);
}

}  // namespace engine::services
