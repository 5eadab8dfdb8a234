#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/settings/SettingsTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind a SettingsStore: one row (key, type, value) per entry.
// Runs in WAL mode with synchronous=NORMAL: a commit reaches the operating system without waiting
// for the disk, so it survives the process crashing or being killed; a power cut or a crash of the
// system may take back the last commits, never leaving the file damaged.
class SettingsFile {
public:
    enum class Problem {
        None,
        BadFile,      // not a settings store: garbage, corrupt, a folder, a foreign layout
        Unavailable,  // the file may be fine but cannot be used now: locked, no access, I/O error
    };

    struct OpenResult {
        std::unique_ptr<SettingsFile> file;  // empty when the open failed
        SettingsTable entries;               // every entry the file held
        Problem problem = Problem::None;
        std::string reason;                  // what went wrong, for the log
    };

    // What a write makes durable: the table's current value of each key in `keys`
    // (a key missing from the table is deleted), after deleting every row when `clearFirst`.
    struct Changes {
        bool clearFirst;
        const SettingKeys& keys;
        const SettingsTable& entries;
    };

    enum class Access {
        ReadWrite,  // creates the file when missing
        ReadOnly,   // reads an existing file without changing it; write() fails
    };

    // Opens the store at `path` and reads all its entries. A file that exists but is empty, or
    // holds tables but none of settings, is a BadFile.
    static OpenResult open(const std::filesystem::path& path, Access access = Access::ReadWrite);

    bool readOnly() const { return readOnly_; }

    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Writes the changes in one transaction. On failure logs why, rolls back and returns false.
    bool write(const Changes& changes);

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    struct Failure {
        Problem problem;
        std::string reason;
    };

    SettingsFile(std::filesystem::path path, Connection db, bool readOnly);
    static OpenResult openReadOnly(const std::filesystem::path& path);

    std::optional<Failure> checkIntegrity();
    std::optional<Failure> prepareSchema();
    std::optional<Failure> prepareStatements();
    void startLog();
    std::optional<Failure> readEntries(SettingsTable& entries);
    std::optional<Failure> checkNoForeignTables();
    Failure failure(int code, const std::string& doing) const;

    bool writeChanges(const Changes& changes);
    bool writeEntry(const std::string& key, const SettingValue& value);
    bool removeEntry(const std::string& key);
    bool run(sqlite3_stmt* statement);
    bool execute(const char* sql);

    std::filesystem::path path_;
    bool readOnly_;
    Connection db_;  // declared before the statements: they are finalized first
    Statement insert_;
    Statement remove_;
    Statement removeAll_;
};

}  // namespace engine
