#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Renames a damaged store file, with its SQLite companions (-wal, -shm, -journal), to
// "<name>.corrupt-<UTC time>" in the same folder, adding "-2", "-3"... when that name is taken.
// Never replaces an existing file. Returns the new name, or empty with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine
