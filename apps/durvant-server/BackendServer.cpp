#include "BackendServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr const char* kJson = "application/json";

}  // namespace

BackendServer::BackendServer(BackendApi& api, int keepAliveRequests)
    : api_(api), server_(std::make_unique<httplib::Server>()) {
    // A kept connection holds a worker: connections serve a few requests and idle briefly, so
    // that many players take turns on the workers.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server_->set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, keepAliveRequests)));
    server_->set_keep_alive_timeout(1);
    server_->set_payload_max_length(kMaxBody);
    server_->set_read_timeout(kClientTimeoutSeconds, 0);
    server_->set_write_timeout(kClientTimeoutSeconds, 0);
    server_->Get("/v1/timestamp", [this](const httplib::Request&, httplib::Response& response) {
        const BackendApi::Reply reply = api_.Handle("timestamp", "");
        response.status = reply.status;
        response.set_content(reply.body, kJson);
    });
    server_->Post(R"(/v1/([a-z]+/[a-z]+))", [this](const httplib::Request& request, httplib::Response& response) {
        const BackendApi::Reply reply = api_.Handle(request.matches[1].str(), request.body);
        response.status = reply.status;
        response.set_content(reply.body, kJson);
    });
    server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        response.set_content(R"({"error":"bad_request","error_list":["no such method"]})", kJson);
    });
}

BackendServer::~BackendServer() { Stop(); }

int BackendServer::Bind(const std::string& host, int port) {
    if (port == 0) return std::max(0, server_->bind_to_any_port(host));
    return server_->bind_to_port(host, port) ? port : 0;
}

void BackendServer::Listen() { server_->listen_after_bind(); }

void BackendServer::ListenInBackground() {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BackendServer::Stop() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}
