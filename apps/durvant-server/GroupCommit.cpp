#include "GroupCommit.h"

#include <algorithm>
#include <optional>

GroupCommit::GroupCommit(BackendStore& store) : store_(store), thread_([this] { Work(); }) {}

GroupCommit::~GroupCommit() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    thread_.join();
}

void GroupCommit::Run(const Write& write) {
    Pending pending{write};
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&pending);
    }
    queued_.notify_one();
    pending.done.acquire();
    if (pending.error) std::rethrow_exception(pending.error);
}

void GroupCommit::Work() {
    std::vector<Pending*> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping
            const auto taken = queue_.begin() + static_cast<std::ptrdiff_t>(std::min(queue_.size(), kMostABatch));
            batch.assign(queue_.begin(), taken);
            queue_.erase(queue_.begin(), taken);
        }
        RunBatch(batch);
        for (Pending* pending : batch) pending->done.release();
    }
}

void GroupCommit::RunBatch(const std::vector<Pending*>& batch) {
    if (batch.size() == 1) return RunAlone(*batch.front());
    std::optional<BackendStore::Transaction> transaction;
    try {
        transaction.emplace(store_, true);
    } catch (...) {  // no write was at fault: each would fail alone as well
        for (Pending* pending : batch) pending->error = std::current_exception();
        return;
    }
    try {
        for (Pending* pending : batch) {
            BackendStore::Savepoint savepoint(store_);
            try {
                pending->write(store_);
                savepoint.Release();
            } catch (...) {
                pending->error = std::current_exception();
                savepoint.Undo();
            }
        }
        transaction->Commit();
    } catch (...) {
        transaction.reset();
        for (Pending* pending : batch) {
            pending->error = nullptr;
            RunAlone(*pending);
        }
    }
}

void GroupCommit::RunAlone(Pending& pending) {
    try {
        BackendStore::Transaction transaction(store_, true);
        pending.write(store_);
        transaction.Commit();
    } catch (...) {
        pending.error = std::current_exception();
    }
}
