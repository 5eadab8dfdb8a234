/*
 * Picks the storage engine from the form of the location string, and gives savepoints an undo that
 * cannot throw.
 */
#include "BackendStore.h"

#include "PostgresStore.h"
#include "SqliteStore.h"

bool BackendStore::IsPostgresLocation(std::string_view location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://") ||
           location.starts_with("dbname=") || location.starts_with("host=");
}

std::unique_ptr<BackendStore> BackendStore::Open(const std::string& location, const Log& log) {
    if (IsPostgresLocation(location)) return std::make_unique<PostgresStore>(location, log);
    return std::make_unique<SqliteStore>(location, log);
}

void BackendStore::RollbackToSavepoint(std::nothrow_t) noexcept {
    try {
        // Savepoint's destructor comes here, perhaps while another exception unwinds, when a
        // second one escaping would end the process.
        RollbackToSavepoint();
    } catch (...) {  // the transaction is lost: rolling it back undoes this part too
    }
}
