#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

#include "BackendStore.h"

// The writes of many threads, run one after another on a thread of its own: the writes queued
// while a batch commits go together as the next batch, each in a savepoint of one transaction,
// with one commit for all. A write that throws undoes only its own changes. When the store
// fails the batch once its writes ran (its commit, or a savepoint), each write of it runs again
// alone, in a transaction of its own, as it would without the others; when the transaction
// cannot begin, every write of the batch fails with that.
class GroupCommit {
public:
    using Write = std::function<void(BackendStore&)>;
    static constexpr std::size_t kMostABatch = 256;

    explicit GroupCommit(BackendStore& store);
    ~GroupCommit();  // the writes queued still run
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Runs the write and waits for its commit; rethrows what the write (or the commit) threw.
    void Run(const Write& write);

private:
    struct Pending {
        explicit Pending(const Write& what) : write(what) {}
        const Write& write;
        std::exception_ptr error;
        std::binary_semaphore done{0};
    };

    void Work();
    void RunBatch(const std::vector<Pending*>& batch);
    void RunAlone(Pending& pending);

    BackendStore& store_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Pending*> queue_;
    bool stopping_ = false;
    std::thread thread_;
};
