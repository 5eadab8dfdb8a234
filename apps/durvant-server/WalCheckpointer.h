#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

// Copies a SQLite file's write-ahead log back into the file, on a connection and a thread of its
// own, waiting for no one (what readers still use is copied at a later turn). The writer's own
// checkpoint after a commit then mostly finds the log copied and synced already, and only lets
// the log begin again.
class WalCheckpointer {
public:
    static constexpr std::chrono::milliseconds kEvery{100};

    explicit WalCheckpointer(const std::filesystem::path& file);  // throws when it cannot open it
    ~WalCheckpointer();  // stops, after a last checkpoint
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    void Run();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
