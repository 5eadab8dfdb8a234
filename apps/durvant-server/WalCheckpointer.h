#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

// Copies a SQLite file's write-ahead log back into the file, on a connection and a thread of its
// own, so that the writer's commits do not wait for a checkpoint's sync to the disk. Checkpoints
// wait for no one (what readers still use is copied at a later turn), but for the one that lets
// a log grown past kMostFrames begin again.
class WalCheckpointer {
public:
    static constexpr std::chrono::milliseconds kEvery{100};
    static constexpr int kMostFrames = 16384;  // pages: 64 MiB of 4 KiB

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
