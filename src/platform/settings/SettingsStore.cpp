/*
 * Answers reads from a table in memory and tracks which keys differ from the file, so that a save
 * writes just those. Setters and deletions change entries_ first and then record the key, while
 * deleting everything raises clearPending_ instead. save() passes the flag, the keys and the table
 * to SettingsFile, and drops the pending state once the write has succeeded. A null file_ with a
 * path means that the file could not be used, whereas an empty path means a store meant to live in
 * memory.
 */
#include "platform/settings/SettingsStore.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/settings/MoveAside.h"
#include "platform/settings/SettingsFile.h"

namespace engine {

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::filesystem::path file) : path_(std::move(file)) {
    if (!path_.empty()) open();
}

// Defined here, where SettingsFile is a complete type, because the unique_ptr must be able to
// delete it.
SettingsStore::~SettingsStore() = default;

void SettingsStore::open() {
    std::error_code ignored;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);

    SettingsFile::OpenResult opened = SettingsFile::open(path_);
    if (opened.problem == SettingsFile::Problem::BadFile) {
        std::string moveError;
        auto aside = moveAside(path_, moveError);
        if (!aside) {
            logError("Settings store ", path_.string(), " is unusable (", opened.reason, ") and could not be moved aside (",
                     moveError, "); settings are kept in memory only and will not be saved");
            // path_ stays set while file_ is null, so a later save() with changes fails instead of
            // passing for a memory-only store.
            return;
        }
        logError("Settings store ", path_.string(), " is unusable (", opened.reason, "); moved it to ", aside->string(),
                 " and started with empty settings");
        // This second attempt can fail too: Unavailable goes on to the read-only attempt below,
        // anything else ends in the check for a missing file.
        opened = SettingsFile::open(path_);
    }
    if (opened.problem == SettingsFile::Problem::Unavailable) {
        // Copied first because the next open overwrites opened, and the log should tell why
        // writing failed.
        const std::string reason = opened.reason;
        opened = SettingsFile::open(path_, SettingsFile::Access::ReadOnly);
        if (opened.file) {
            logError("Settings store ", path_.string(), " cannot be written (", reason,
                     "); playing on the stored settings, progress will not be saved until it can be written");
        }
    }
    if (!opened.file) {
        logError("Cannot use settings store ", path_.string(), " (", opened.reason,
                 "); settings are kept in memory only and will not be saved");
        return;
    }
    file_ = std::move(opened.file);
    entries_ = std::move(opened.entries);
}

template <class T>
const T* SettingsStore::find(std::string_view key) const {
    auto entry = entries_.find(key);
    // get_if gives null on a type mismatch, so a key holding the int 3 looks absent to getFloat(),
    // which then returns its default.
    return entry == entries_.end() ? nullptr : std::get_if<T>(&entry->second);
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    const int* value = find<int>(key);
    return value ? *value : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    const float* value = find<float>(key);
    return value ? *value : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

const std::string* SettingsStore::findString(std::string_view key) const { return find<std::string>(key); }

void SettingsStore::setInt(std::string_view key, int value) { set(key, value); }

void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }

// A key that already holds a text is written in place, keeping its buffer.
void SettingsStore::setString(std::string_view key, std::string_view value) {
    auto entry = entries_.find(key);
    if (entry == entries_.end() || !std::holds_alternative<std::string>(entry->second)) {
        set(key, std::string(value));
        return;
    }
    std::get<std::string>(entry->second).assign(value);
    markChanged(key);
}

void SettingsStore::set(std::string_view key, SettingValue value) {
    if (auto entry = entries_.find(key); entry != entries_.end())
        entry->second = std::move(value);
    else
        entries_.emplace(std::string(key), std::move(value));
    markChanged(key);
}

bool SettingsStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

bool SettingsStore::hasString(std::string_view key) const { return find<std::string>(key) != nullptr; }

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& entry : entries_) names.push_back(entry.first);
    return names;
}

// Reports the present state without trying to reopen, so save() may still succeed after this
// returned false.
bool SettingsStore::writable() const { return file_ && !file_->readOnly(); }

std::optional<std::filesystem::path> SettingsStore::setAside(std::string& error) {
    entries_.clear();
    forgetChanges();
    clearPending_ = false;
    if (path_.empty()) {
        error = "the store is kept in memory only";
        return std::nullopt;
    }
    // Closes the connection before the file is renamed. If the move fails, file_ stays null and
    // nothing more is written to the old file.
    file_.reset();
    auto aside = moveAside(path_, error);
    if (!aside) return std::nullopt;  // runs on in memory: the file stays as it was
    open();
    return aside;
}

void SettingsStore::deleteKey(std::string_view key) {
    auto entry = entries_.find(key);
    // An absent key is either not in the file or already has its removal pending, so there is
    // nothing to record.
    if (entry == entries_.end()) return;
    entries_.erase(entry);
    markChanged(key);
}

void SettingsStore::deleteAll() {
    entries_.clear();
    // Clearing removes every row, so earlier changes no longer matter. After setting a,
    // deleteAll() and setting b, a save clears the rows and writes b alone.
    forgetChanges();
    clearPending_ = true;
}

void SettingsStore::markChanged(std::string_view key) {
    // One record per key is enough, as save() takes the current value from entries_: setting a key
    // to 1, then 2, writes 2 once.
    if (changedKeys_.find(key) != changedKeys_.end()) return;
    if (spareKeys_.empty()) {
        changedKeys_.emplace(key);
        return;
    }
    SettingKeys::node_type node = std::move(spareKeys_.back());
    spareKeys_.pop_back();
    // The key may be rewritten only while its node is outside the set, since its hash decides
    // where it is stored.
    node.value().assign(key);
    changedKeys_.insert(std::move(node));
}

// The keys' nodes are kept for the next changes, so that saving often allocates nothing.
void SettingsStore::forgetChanges() {
    while (!changedKeys_.empty()) spareKeys_.push_back(changedKeys_.extract(changedKeys_.begin()));
}

bool SettingsStore::save() {
    if (!clearPending_ && changedKeys_.empty()) return true;
    if (!file_) {
        if (path_.empty()) {
            // Without this, the pending keys of a memory-only store would never be released.
            forgetChanges();
            clearPending_ = false;
            return true;
        }
        logError("Could not save settings to ", path_.string(), ": the store file could not be opened");
        return false;
    }
    if (file_->readOnly() && !reopenForWriting()) {
        logError("Could not save settings to ", path_.string(), ": it can still only be read");
        return false;
    }
    // On failure the pending state is kept, so the next save tries the same keys again with their
    // latest values.
    if (!file_->write({clearPending_, changedKeys_, entries_})) return false;
    forgetChanges();
    clearPending_ = false;
    return true;
}

// The pending changes were made against what the read-only file held, so they apply to it as well.
bool SettingsStore::reopenForWriting() {
    // The entries just read are dropped, because entries_ already holds them with the unsaved
    // changes on top. If the open fails, the read-only file_ is kept and a later save tries again.
    SettingsFile::OpenResult opened = SettingsFile::open(path_);
    if (!opened.file) return false;
    file_ = std::move(opened.file);
    logInfo("Settings store ", path_.string(), " can be written again");
    return true;
}

}  // namespace engine
