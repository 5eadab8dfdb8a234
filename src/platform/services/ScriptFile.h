#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::services {

// The whole text of a file that scripts a local stand-in; none when there is no such file.
std::optional<std::string> readScriptFile(const std::filesystem::path& file);

}  // namespace engine::services
