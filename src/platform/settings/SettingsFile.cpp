#include "platform/settings/SettingsFile.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/engine/Log.h"

namespace engine {
namespace {

// How long to wait for another connection's lock before giving up.
constexpr int kBusyTimeoutMs = 1000;
// The log's length (in 4 KB pages) past which a commit checkpoints it: 64 MB, where two hours of
// play write about 120 KB.
constexpr int kCheckpointPages = 16384;

constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kStringType = "string";

bool isBadFileCode(int code) {
    int primary = code & 0xff;
    // SQLITE_ERROR while preparing our fixed statements means the file has another table layout.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Reads the value column by its declared type; empty when the row holds something this store never writes.
std::optional<SettingValue> readValue(sqlite3_stmt* statement, std::string_view type) {
    int storage = sqlite3_column_type(statement, 2);
    if (type == kIntType && storage == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(statement, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        return SettingValue(static_cast<int>(value));
    }
    if (type == kFloatType) {
        // SQLite cannot hold a NaN: it is written as NULL.
        if (storage == SQLITE_NULL) return SettingValue(std::numeric_limits<float>::quiet_NaN());
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
            return SettingValue(static_cast<float>(sqlite3_column_double(statement, 2)));
    }
    if (type == kStringType && storage == SQLITE_TEXT) return SettingValue(columnText(statement, 2));
    return std::nullopt;
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Binds the type name as parameter 2 and the value as parameter 3.
int bindValue(sqlite3_stmt* statement, const SettingValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        int code = sqlite3_bind_text(statement, 2, kIntType, -1, SQLITE_STATIC);
        return code == SQLITE_OK ? sqlite3_bind_int(statement, 3, *number) : code;
    }
    if (const float* number = std::get_if<float>(&value)) {
        int code = sqlite3_bind_text(statement, 2, kFloatType, -1, SQLITE_STATIC);
        if (code != SQLITE_OK) return code;
        return std::isnan(*number) ? sqlite3_bind_null(statement, 3) : sqlite3_bind_double(statement, 3, *number);
    }
    int code = sqlite3_bind_text(statement, 2, kStringType, -1, SQLITE_STATIC);
    return code == SQLITE_OK ? bindText(statement, 3, std::get<std::string>(value)) : code;
}

// A file name as an SQLite URI path: the characters a URI gives a meaning to are escaped.
std::string uriPath(const std::string& path) {
    std::string escaped;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char digits[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            escaped += {'%', digits[byte >> 4], digits[byte & 0x0F]};
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

void SettingsFile::CloseConnection::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SettingsFile::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SettingsFile::SettingsFile(std::filesystem::path path, Connection db, bool readOnly)
    : path_(std::move(path)), readOnly_(readOnly), db_(std::move(db)) {}

SettingsFile::~SettingsFile() = default;

SettingsFile::OpenResult SettingsFile::open(const std::filesystem::path& path, Access access) {
    OpenResult result;
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    const bool exists = std::filesystem::exists(status);
    if (exists && !std::filesystem::is_regular_file(status)) {
        result.problem = Problem::BadFile;
        result.reason = "it is not a regular file";
        return result;
    }
    if (exists && std::filesystem::file_size(path, error) == 0 && !error) {
        result.problem = Problem::BadFile;
        result.reason = "the file is empty";
        return result;
    }
    if (access == Access::ReadOnly) return openReadOnly(path);

    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (code != SQLITE_OK) {
        result.problem = Problem::Unavailable;
        result.reason = std::string("cannot open it: ") + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code));
        return result;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    std::unique_ptr<SettingsFile> file(new SettingsFile(path, std::move(db), false));
    // Read everything before changing anything, so that a file found unusable is moved aside untouched.
    std::optional<Failure> failure = file->checkIntegrity();
    if (!failure) failure = file->readEntries(result.entries);
    if (!failure) failure = file->prepareSchema();
    if (!failure) failure = file->prepareStatements();
    if (failure) {
        result.entries.clear();
        result.problem = failure->problem;
        result.reason = std::move(failure->reason);
        return result;
    }
    file->startLog();
    result.file = std::move(file);
    return result;
}

// A folder that cannot be written may keep SQLite from making the files a WAL reader needs; the
// file is then read as immutable, which reads the main file alone.
SettingsFile::OpenResult SettingsFile::openReadOnly(const std::filesystem::path& path) {
    OpenResult result;
    const std::string immutable = "file:" + uriPath(path.string()) + "?immutable=1";
    for (const auto& [name, flags] : {std::pair{path.string(), SQLITE_OPEN_READONLY},
                                     std::pair{immutable, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
        sqlite3* raw = nullptr;
        const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        Connection db(raw);
        if (code != SQLITE_OK) {
            result.reason = std::string("cannot open it: ") + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code));
            continue;
        }
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        std::unique_ptr<SettingsFile> file(new SettingsFile(path, std::move(db), true));
        result.entries.clear();
        std::optional<Failure> failure = file->checkIntegrity();
        if (!failure) failure = file->readEntries(result.entries);
        if (!failure) {
            result.file = std::move(file);
            result.problem = Problem::None;
            result.reason.clear();
            return result;
        }
        result.problem = failure->problem;
        result.reason = std::move(failure->reason);
    }
    result.entries.clear();
    if (result.problem == Problem::None) result.problem = Problem::Unavailable;
    return result;
}

SettingsFile::Failure SettingsFile::failure(int code, const std::string& doing) const {
    return {isBadFileCode(code) ? Problem::BadFile : Problem::Unavailable, doing + ": " + sqlite3_errmsg(db_.get())};
}

std::optional<SettingsFile::Failure> SettingsFile::checkIntegrity() {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), "PRAGMA quick_check", -1, &raw, nullptr);
    Statement check(raw);
    if (code != SQLITE_OK) return failure(code, "integrity check failed");
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return failure(code, "integrity check failed");
    std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") return Failure{Problem::BadFile, "integrity check failed: " + verdict};
    return std::nullopt;
}

std::optional<SettingsFile::Failure> SettingsFile::prepareSchema() {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), "PRAGMA journal_mode = WAL", -1, &raw, nullptr);
    Statement journal(raw);
    if (code == SQLITE_OK) code = sqlite3_step(journal.get());
    if (code != SQLITE_ROW) return failure(code, "cannot set the journal mode");
    if (std::string mode = columnText(journal.get(), 0); mode != "wal")
        logWarning("Settings store ", path_.string(), " runs in journal mode ", mode, " instead of wal");

    const char* schema =
        "PRAGMA synchronous = NORMAL;"
        "CREATE TABLE IF NOT EXISTS settings ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " type TEXT NOT NULL,"
        " value"
        ") WITHOUT ROWID;";
    code = sqlite3_exec(db_.get(), schema, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return failure(code, "cannot create the settings table");
    return std::nullopt;
}

// A commit syncs nothing; what still syncs happens here, while the file opens, and when it closes:
// the checkpoint of a log a killed session left, and the first write of this session's log, which
// syncs its header (and the folder when the log is new). No checkpoint runs in between unless the
// log outgrows kCheckpointPages.
void SettingsFile::startLog() {
    sqlite3_wal_autocheckpoint(db_.get(), kCheckpointPages);
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    execute("PRAGMA user_version = 1");  // a failed write shows at the next save
}

std::optional<SettingsFile::Failure> SettingsFile::prepareStatements() {
    auto prepare = [this](const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return code;
    };
    for (auto [sql, statement] : {
             std::pair{"INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", &insert_},
             std::pair{"DELETE FROM settings WHERE key = ?1", &remove_},
             std::pair{"DELETE FROM settings", &removeAll_},
         }) {
        if (int code = prepare(sql, *statement); code != SQLITE_OK) return failure(code, "unexpected table layout");
    }
    return std::nullopt;
}

std::optional<SettingsFile::Failure> SettingsFile::readEntries(SettingsTable& entries) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'",
                                  -1, &raw, nullptr);
    Statement findTable(raw);
    if (code == SQLITE_OK) code = sqlite3_step(findTable.get());
    if (code == SQLITE_DONE) return checkNoForeignTables();
    if (code != SQLITE_ROW) return failure(code, "cannot read the settings");

    code = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM settings", -1, &raw, nullptr);
    Statement select(raw);
    if (code != SQLITE_OK) return failure(code, "unexpected table layout");
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = columnText(select.get(), 0);
        std::string type = columnText(select.get(), 1);
        if (auto value = readValue(select.get(), type))
            entries.insert_or_assign(std::move(key), std::move(*value));
        else
            logWarning("Settings store ", path_.string(), ": ignoring entry \"", key, "\" of unknown type \"", type, "\"");
    }
    if (code != SQLITE_DONE) return failure(code, "cannot read the settings");
    return std::nullopt;
}

std::optional<SettingsFile::Failure> SettingsFile::checkNoForeignTables() {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &raw, nullptr);
    Statement tables(raw);
    if (code == SQLITE_OK) code = sqlite3_step(tables.get());
    if (code == SQLITE_DONE) return std::nullopt;  // a new store
    if (code != SQLITE_ROW) return failure(code, "cannot read the settings");
    return Failure{Problem::BadFile, "it holds no settings table but \"" + columnText(tables.get(), 0) + "\""};
}

bool SettingsFile::write(const Changes& changes) {
    if (readOnly_) {
        logError("Could not save settings to ", path_.string(), ": the store is open for reading only");
        return false;
    }
    if (writeChanges(changes)) return true;
    logError("Could not save settings to ", path_.string(), ": ", sqlite3_errmsg(db_.get()));
    if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SettingsFile::writeChanges(const Changes& changes) {
    if (!execute("BEGIN IMMEDIATE")) return false;
    if (changes.clearFirst && !run(removeAll_.get())) return false;
    for (const std::string& key : changes.keys) {
        auto entry = changes.entries.find(key);
        bool written = entry == changes.entries.end() ? removeEntry(key) : writeEntry(key, entry->second);
        if (!written) return false;
    }
    return execute("COMMIT");
}

bool SettingsFile::writeEntry(const std::string& key, const SettingValue& value) {
    sqlite3_stmt* statement = insert_.get();
    int code = bindText(statement, 1, key);
    if (code == SQLITE_OK) code = bindValue(statement, value);
    return code == SQLITE_OK && run(statement);
}

bool SettingsFile::removeEntry(const std::string& key) {
    return bindText(remove_.get(), 1, key) == SQLITE_OK && run(remove_.get());
}

bool SettingsFile::run(sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

bool SettingsFile::execute(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace engine
