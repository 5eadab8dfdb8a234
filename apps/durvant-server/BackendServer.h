#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "BackendApi.h"
#include "ConnectionGate.h"

class ElasticWorkers;

// The back end over HTTP: POST /v1/<method> with a JSON body, GET /v1/timestamp. Bodies over
// kMaxBody are refused; a request must arrive whole within its deadline, and an address may
// hold only so many connections. Nothing of a request names a file.
class BackendServer {
public:
    static constexpr std::size_t kMaxBody = 64 * 1024;
    static constexpr std::chrono::milliseconds kWriteTimeout{5'000};
    static constexpr std::size_t kWorkers = 32;
    static constexpr std::size_t kMostWorkers = 512;  // while the steady ones are all busy
    // How long a worker waits for a kept connection's next request before the gate takes it.
    static constexpr std::chrono::milliseconds kNextRequestWait{1};

    struct Options {
        int keepAliveRequests = 100;                    // requests a connection; then it closes
        std::chrono::milliseconds request{10'000};      // a request's head and body, whole
        std::size_t connectionsPerAddress = 32;         // more from one address are refused
        // Requests whose body is read on a worker (chunked) at once; more are refused, so that
        // workers stay free for whole requests.
        std::size_t bodiesReadOnWorkers = kMostWorkers / 2;
        std::function<void(const std::string&)> log;    // refusals and cut-offs; none: not logged
    };

    explicit BackendServer(BackendApi& api);  // the default options
    BackendServer(BackendApi& api, Options options);
    ~BackendServer();  // stops it
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds host:port (port 0: a free one); the port bound, or 0 when it cannot bind.
    int Bind(const std::string& host, int port);
    void Listen();              // serves until Stop, on this thread
    void ListenInBackground();  // serves on a thread of its own
    void Stop();                // from any thread, or a signal handler

private:
    class Routes;

    void Hand(std::unique_ptr<GateConnection> connection);   // to a worker, on the gate's thread
    void Serve(std::unique_ptr<GateConnection> connection);  // on a worker
    bool Answer(GateConnection& connection);                 // one request; whether to keep it
    bool NextComesAtOnce(GateConnection& connection);

    BackendApi& api_;
    const int keepAliveRequests_;
    const std::size_t bodiesReadOnWorkers_;
    std::atomic<std::size_t> bodiesOnWorkers_ = 0;
    std::unique_ptr<Routes> routes_;
    std::unique_ptr<ElasticWorkers> workers_;
    ConnectionGate gate_;
    std::thread thread_;
};
