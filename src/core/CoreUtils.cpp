/*
 * Builds file addresses from a forced base or the executable's folder, read from Linux's /proc
 * link.
 */
#include "core/CoreUtils.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/Engine.h"

namespace QRT::Core::CoreUtils {
namespace {

std::string ApplicationFolder() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without that link the working directory serves instead; the error argument keeps a failed
    // lookup from throwing.
    if (error) return std::filesystem::current_path(error).string();
    return executable.parent_path().string();
}

}  // namespace

std::string GetFullPath(std::string_view file, bool noCache) {
    std::string path = forcedDataPath.empty() ? "file://" + ApplicationFolder() : forcedDataPath;
    path += '/';
    path += file;
    if (noCache) {
        path += "?nocache=";
        // The cast drops the fraction: 12.3456 s gives 12345.
        path += std::to_string(static_cast<long long>(engine::time().realtimeSinceStartup * 1000.0));
    }
    return path;
}

}  // namespace QRT::Core::CoreUtils
