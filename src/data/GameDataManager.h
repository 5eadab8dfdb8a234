#pragma once

#include <filesystem>

#include "data/GameData.h"
#include "data/GameDataFileHandler.h"

// Holds the GameData record, loaded from the data folder on first use. Main thread only.
class GameDataManager {
public:
    // The manager, made and loaded on first use from the folder given to UseDataFolder
    // (engine::defaultDataFolder() when none was given).
    static GameDataManager& Instance();
    // Chooses the data folder; call it at start-up. A manager already made is dropped, so
    // references to it must not outlive this call.
    static void UseDataFolder(std::filesystem::path folder);

    // Reads the file; when it yields no record, starts a new one and writes it at once.
    void LoadProgress();
    // False (logged) when the file could not be written.
    bool SaveProgress();

    GameData gameData;

private:
    explicit GameDataManager(std::filesystem::path folder);

    GameDataFileHandler files_;
};
