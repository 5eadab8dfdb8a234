#include "platform/settings/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/Log.h"

namespace engine {
namespace {

constexpr const char* kFolderName = "durvant";

// An environment variable holding an absolute path, or empty.
std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path dataHome() {
    if (auto xdg = absoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg;
    if (auto home = absoluteFromEnvironment("HOME"); !home.empty()) return home / ".local" / "share";
    std::error_code ignored;
    auto here = std::filesystem::current_path(ignored);
    logWarning("Neither XDG_DATA_HOME nor HOME is set; keeping data under ", here.string());
    return here;
}

}  // namespace

std::filesystem::path defaultDataFolder() {
    std::filesystem::path folder = dataHome() / kFolderName;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) logError("Cannot create the data folder ", folder.string(), ": ", error.message());
    return folder;
}

}  // namespace engine
