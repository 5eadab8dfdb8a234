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
