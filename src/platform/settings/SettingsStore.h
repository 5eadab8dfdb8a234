#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // and the store starts empty. A file that can be read but not written (read-only folder, I/O
    // error) is read: its settings are used, and save() fails until the file can be written again,
    // when the next save() writes every change. When no file can be used the store runs in memory
    // and save() fails.
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    // The stored text itself, or null when the key holds none; valid until the key is next written.
    const std::string* findString(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    // Whether the key holds a text (hasKey is also true for an int or a float).
    bool hasString(std::string_view key) const;
    std::vector<std::string> keys() const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every change since the last successful save in one transaction, without waiting for
    // the disk: once it returns true the changes survive the game crashing or being killed; only a
    // power cut or a crash of the system may take back the last saves (the file stays whole). The
    // disk syncs come when the store opens and when it closes.
    // Returns false (and logs why) when they could not be written; they stay pending for the next save.
    bool save();

    // Keeps the store file under another name (as a damaged file is) and goes on with a fresh, empty
    // store. Returns the new name; when the file cannot be moved the store goes on empty in memory
    // (and never writes over the file), and nothing is returned with `error` set.
    std::optional<std::filesystem::path> setAside(std::string& error);

    // The store file; empty for a memory-only store.
    const std::filesystem::path& path() const { return path_; }
    // Whether changes can reach the file now (false in memory, read-only or without a file).
    bool writable() const;

private:
    template <class T>
    const T* find(std::string_view key) const;
    void set(std::string_view key, SettingValue value);
    void markChanged(std::string_view key);
    void forgetChanges();
    void open();
    bool reopenForWriting();

    std::filesystem::path path_;
    std::unique_ptr<SettingsFile> file_;  // empty when running in memory
    SettingsTable entries_;
    SettingKeys changedKeys_;  // keys whose value in entries_ (or absence) is not yet saved
    std::vector<SettingKeys::node_type> spareKeys_;
    bool clearPending_ = false;  // deleteAll() not yet saved
};

}  // namespace engine
