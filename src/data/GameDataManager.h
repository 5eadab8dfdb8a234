#pragma once

#include <filesystem>

#include "data/GameData.h"
#include "data/GameDataFileHandler.h"

// Holds the GameData record, loaded from the data folder on first use. Main thread only.
class GameDataManager {
public:
    // The manager of the persistent data folder (engine::persistentDataPath()), made and loaded
    // on first use. A program that changes the folder gets a new manager for it, so references
    // to the old one must not outlive the change.
    static GameDataManager& Instance();

    // Reads the file; when it yields no record, starts a new one and writes it at once.
    void LoadProgress();
    // False (logged) when the file could not be written.
    bool SaveProgress();

    GameData gameData;

private:
    explicit GameDataManager(std::filesystem::path folder);

    std::filesystem::path folder_;
    GameDataFileHandler files_;
};
