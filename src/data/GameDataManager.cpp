#include "data/GameDataManager.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/settings/DataFolder.h"

namespace {

struct ManagerSlot {
    std::optional<std::filesystem::path> folder;
    std::unique_ptr<GameDataManager> manager;
};

ManagerSlot& slot() {
    static ManagerSlot instance;
    return instance;
}

}  // namespace

GameDataManager::GameDataManager(std::filesystem::path folder) : files_(std::move(folder)) {}

GameDataManager& GameDataManager::Instance() {
    ManagerSlot& current = slot();
    if (!current.manager) {
        if (!current.folder) current.folder = engine::defaultDataFolder();
        current.manager.reset(new GameDataManager(*current.folder));
        current.manager->LoadProgress();
    }
    return *current.manager;
}

void GameDataManager::UseDataFolder(std::filesystem::path folder) {
    slot().folder = std::move(folder);
    slot().manager.reset();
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
