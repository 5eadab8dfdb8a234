#pragma once

// Servers on 127.0.0.1 for the back-end tests: one that answers a scripted reply, and the local
// back end itself.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LocalBackEnd.h"
#include "platform/engine/Engine.h"

namespace testing_support {

// Records each request and answers with the scripted reply.
class ScriptedServer {
public:
    struct Request {
        std::string method, path, body;
    };

    ScriptedServer() {
        auto record = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            requests_.push_back({request.method, request.path, request.body});
            response.status = status_;
            response.set_content(reply_, "application/json");
        };
        server_.set_keep_alive_max_count(1);  // stopping waits for no idle connection
        server_.Get(".*", record);
        server_.Post(".*", record);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Answer(std::string reply, int status = 200) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
        status_ = status;
    }
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<Request> requests_;
    std::string reply_ = R"({"error":"ok"})";
    int status_ = 200;
    std::thread thread_;
};

using LocalServer = LocalBackEnd;

// Steps frames of 1/60 s in real time until the condition holds; false after 10 s.
inline bool WaitInRealTime(engine::Engine& engine, const std::function<bool()>& condition) {
    return StepInRealTimeUntil([&engine] { engine.step(1.0 / 60.0); }, condition);
}

}  // namespace testing_support
