#include "ElasticWorkers.h"

#include <algorithm>

ElasticWorkers::ElasticWorkers(std::size_t steady, std::size_t most) : most_(std::max(steady, most)) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < steady; ++i) threads_.emplace_back([this] { Work(); });
}

ElasticWorkers::~ElasticWorkers() { shutdown(); }

void ElasticWorkers::enqueue(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (tasks_.size() > idle_ && threads_.size() < most_) threads_.emplace_back([this] { Work(); });
    else wake_.notify_one();
}

void ElasticWorkers::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (auto& thread : threads) thread.join();
}

void ElasticWorkers::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            --idle_;
            if (tasks_.empty()) return;  // stopping
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}
