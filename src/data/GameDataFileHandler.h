#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "data/GameData.h"

// Reads and writes GameData.json in one folder. The file is an indented JSON object with the
// record's members in order; the date is ISO 8601 local time with its UTC offset, to 100 ns
// ("2024-03-01T14:00:00.0000000+02:00"), and the earliest date is written without an offset.
class GameDataFileHandler {
public:
    static constexpr std::string_view gameDataFilename = "GameData.json";

    explicit GameDataFileHandler(std::filesystem::path folder);

    // The record in the file; members missing from it, or of the wrong kind (logged), keep the
    // values of a new record. Nothing when there is no file, or when it is not a JSON object: such
    // a damaged file is logged and moved aside ("GameData.json.corrupt-<UTC time>") so that
    // writing a new record replaces nothing.
    std::optional<GameData> LocalReadGameData() const;
    // Replaces the whole file (through a temporary file, so a failed write leaves the old one).
    // False, and logged, when it cannot be written.
    bool LocalSaveGameData(const GameData& data) const;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
