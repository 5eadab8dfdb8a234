/*
 * Resolves the folders for built-in assets and persistent data, and reads whole text assets. Both
 * folders live in function-local statics that the setters replace, so a change applies from the
 * next call on.
 */
#include "platform/engine/Files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"

namespace engine {
namespace {

std::filesystem::path& assetOverride() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path& dataFolder() {
    // Initialised on first use, so the temporary folder serves until another path is set.
    static std::filesystem::path folder = std::filesystem::temp_directory_path() / "durvant";
    return folder;
}

}  // namespace

std::filesystem::path assetFolder() {
    if (!assetOverride().empty()) return assetOverride();
    // A variable that is set but empty counts as unset.
    if (const char* fromEnvironment = std::getenv("DURVANT_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return DURVANT_ASSET_DIR;
}

void setAssetFolder(std::filesystem::path folder) { assetOverride() = std::move(folder); }

std::optional<std::string> readTextAsset(std::string_view relativePath) {
    auto path = assetFolder() / relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("asset ", path.string(), " cannot be read");
        return std::nullopt;
    }
    // Binary mode keeps line endings as they are in the file.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::filesystem::path& persistentDataPath() { return dataFolder(); }

void setPersistentDataPath(std::filesystem::path folder) { dataFolder() = std::move(folder); }

}  // namespace engine
