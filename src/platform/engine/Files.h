#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Built-in text assets: $DURVANT_ASSETS when set, else the folder the build was made from.
std::filesystem::path assetFolder();
void setAssetFolder(std::filesystem::path folder);  // empty restores the default
std::optional<std::string> readTextAsset(std::string_view relativePath);

// The folder of the player's persistent data, chosen by the program at start-up.
const std::filesystem::path& persistentDataPath();
void setPersistentDataPath(std::filesystem::path folder);

}  // namespace engine
