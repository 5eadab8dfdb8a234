#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The server's workers: a steady few, and more while every one is busy, up to a ceiling. A
// connection holds its worker while its client sends, so slow clients take workers of their
// own and leave the others to the fast requests.
class ElasticWorkers : public httplib::TaskQueue {
public:
    ElasticWorkers(std::size_t steady, std::size_t most);
    ~ElasticWorkers() override;
    ElasticWorkers(const ElasticWorkers&) = delete;
    ElasticWorkers& operator=(const ElasticWorkers&) = delete;

    void enqueue(std::function<void()> task) override;
    void shutdown() override;  // the tasks queued still run

private:
    void Work();

    const std::size_t most_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};
