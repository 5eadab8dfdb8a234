#pragma once

#include <filesystem>

namespace engine {

// The folder for the player's persistent data: $XDG_DATA_HOME/durvant, or
// $HOME/.local/share/durvant when XDG_DATA_HOME is unset, empty or relative.
// Created when missing; a failure to create it is logged and the path returned anyway.
std::filesystem::path defaultDataFolder();

}  // namespace engine
