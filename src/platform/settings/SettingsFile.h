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
// Runs in WAL mode with synchronous=FULL, so a committed write survives a killed process or a power cut.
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

    // Opens the store at `path`, creating it when missing, and reads all its entries.
    static OpenResult open(const std::filesystem::path& path);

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

    SettingsFile(std::filesystem::path path, Connection db);

    std::optional<Failure> checkIntegrity();
    std::optional<Failure> prepareSchema();
    std::optional<Failure> prepareStatements();
    std::optional<Failure> readEntries(SettingsTable& entries);
    Failure failure(int code, const std::string& doing) const;

    bool writeChanges(const Changes& changes);
    bool writeEntry(const std::string& key, const SettingValue& value);
    bool removeEntry(const std::string& key);
    bool run(sqlite3_stmt* statement);
    bool execute(const char* sql);

    std::filesystem::path path_;
    Connection db_;  // declared before the statements: they are finalized first
    Statement insert_;
    Statement remove_;
    Statement removeAll_;
};

}  // namespace engine
