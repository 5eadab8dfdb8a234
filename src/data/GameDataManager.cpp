/*
 * Keeps one live record per data folder: Instance() makes the manager and loads it, gameData is
 * then changed in memory, and SaveProgress() writes those changes back.
 */
#include "data/GameDataManager.h"

#include <memory>
#include <utility>

#include "platform/engine/Files.h"

namespace {

std::unique_ptr<GameDataManager>& current() {
    static std::unique_ptr<GameDataManager> manager;
    return manager;
}

}  // namespace

// folder_ has to copy the path before files_ moves it away, which holds because folder_ is
// declared first.
GameDataManager::GameDataManager(std::filesystem::path folder) : folder_(folder), files_(std::move(folder)) {}

GameDataManager& GameDataManager::Instance() {
    std::unique_ptr<GameDataManager>& manager = current();
    const std::filesystem::path& folder = engine::persistentDataPath();
    if (!manager || manager->folder_ != folder) {
        manager.reset(new GameDataManager(folder));
        manager->LoadProgress();
    }
    return *manager;
}

void GameDataManager::LoadProgress() {
    if (auto read = files_.LocalReadGameData()) {
        gameData = *read;
        return;
    }
    gameData = GameData{};
    files_.LocalSaveGameData(gameData);
}

bool GameDataManager::SaveProgress() { return files_.LocalSaveGameData(gameData); }
