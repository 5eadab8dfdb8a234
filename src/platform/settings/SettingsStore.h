#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/settings/SettingsTable.h"

namespace engine {

class SettingsFile;

// Key-value store of ints, floats and strings kept in an SQLite file.
// Reads come from memory; writes change memory at once and reach the file on save().
// A key holds one value of one type: setting it replaces both, and a read of another type gives the default.
// Not thread-safe: use it from the main thread. Nothing is saved on destruction; call save() first.
class SettingsStore {
public:
    // A store kept in memory only; save() has nothing to write and succeeds.
    SettingsStore();
    // Opens (or creates) the store file and loads it. Never throws: a damaged file is moved aside
    // and the store starts empty; when no file can be used the store runs in memory and save() fails.
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every change since the last successful save in one transaction.
    // Returns false (and logs why) when they could not be written; they stay pending for the next save.
    bool save();

    // The store file; empty for a memory-only store.
    const std::filesystem::path& path() const { return path_; }

private:
    template <class T>
    const T* find(std::string_view key) const;
    void set(std::string_view key, SettingValue value);
    void markChanged(std::string_view key);
    void open();

    std::filesystem::path path_;
    std::unique_ptr<SettingsFile> file_;  // empty when running in memory
    SettingsTable entries_;
    SettingKeys changedKeys_;  // keys whose value in entries_ (or absence) is not yet saved
    bool clearPending_ = false;  // deleteAll() not yet saved
};

}  // namespace engine
