#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "BackendApi.h"

namespace httplib {
class Server;
}

// The back end over HTTP: POST /v1/<method> with a JSON body, GET /v1/timestamp. Bodies over
// kMaxBody are refused, slow clients are cut off, and nothing of a request names a file.
class BackendServer {
public:
    static constexpr std::size_t kMaxBody = 64 * 1024;
    static constexpr int kClientTimeoutSeconds = 5;
    static constexpr std::size_t kWorkers = 32;
    static constexpr std::size_t kMostWorkers = 512;  // while the steady ones are all busy
    static constexpr int kListenBacklog = 1024;

    // keepAliveRequests: requests per connection; 1 closes each after its answer, so that Stop
    // does not wait for idle kept connections.
    explicit BackendServer(BackendApi& api, int keepAliveRequests = 5);
    ~BackendServer();  // stops it
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds host:port (port 0: a free one); the port bound, or 0 when it cannot bind.
    int Bind(const std::string& host, int port);
    void Listen();            // serves until Stop, on this thread
    void ListenInBackground();  // serves on a thread of its own; returns once it serves
    void Stop();

private:
    BackendApi& api_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int listenSocket_ = -1;
};
