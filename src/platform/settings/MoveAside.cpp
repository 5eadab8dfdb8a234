#include "platform/settings/MoveAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxAttempts = 1000;

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.native() + suffix);
}

// Renames without ever replacing `to`; fails with EEXIST when it exists.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot rename atomically without replacing: check first.
    std::error_code ignored;
    if (std::filesystem::symlink_status(to, ignored).type() != std::filesystem::file_type::not_found) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool isFree(const std::filesystem::path& target) {
    std::error_code ignored;
    auto taken = [&](const std::filesystem::path& path) {
        return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
    };
    if (taken(target)) return false;
    for (const char* suffix : kCompanionSuffixes)
        if (taken(withSuffix(target, suffix))) return false;
    return true;
}

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error) {
    const std::string base = file.native() + ".corrupt-" + utcStamp();
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        std::filesystem::path target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (!isFree(target)) continue;
        if (!renameNoReplace(file, target)) {
            if (errno == EEXIST) continue;
            error = "cannot rename " + file.string() + " to " + target.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        std::error_code ignored;
        for (const char* suffix : kCompanionSuffixes) {
            auto companion = withSuffix(file, suffix);
            if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ignored))) continue;
            if (!renameNoReplace(companion, withSuffix(target, suffix))) {
                error = "moved the store to " + target.string() + " but cannot move " + companion.string() + ": " +
                        std::strerror(errno);
                return std::nullopt;
            }
        }
        return target;
    }
    error = "no free name to move " + file.string() + " aside";
    return std::nullopt;
}

}  // namespace engine
