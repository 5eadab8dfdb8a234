/*
 * Runs a single thread that checkpoints on its own connection until the destructor raises
 * stopping_ under mutex_, wakes it and joins it.
 */
#include "WalCheckpointer.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

WalCheckpointer::WalCheckpointer(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, and no destructor runs after
        // a throw here.
        sqlite3_close(db_);
        throw std::runtime_error("cannot open the store " + file.string() + " for its checkpoints");
    }
    // The connection reads the file's header, and so knows of its log.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close(db_);
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A stop raised during a checkpoint ends the next wait at once, so one more checkpoint
        // still follows.
        const bool stop = wake_.wait_for(lock, kEvery, [this] { return stopping_; });
        lock.unlock();
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        if (stop) return;
    }
}
