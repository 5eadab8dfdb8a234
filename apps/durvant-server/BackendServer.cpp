#include "BackendServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>

#include "ElasticWorkers.h"

namespace {

constexpr const char* kJson = "application/json";

// The reply to a request the server answers before its method: what was wrong with it.
const char* ErrorBody(int status) {
    switch (status) {
    case 404: return R"({"error":"bad_request","error_list":["no such method"]})";
    case 413: return R"({"error":"bad_request","error_list":["the body is too large"]})";
    case 408: return R"({"error":"bad_request","error_list":["the request came too slowly"]})";
    default: return R"({"error":"bad_request","error_list":["the request is malformed"]})";
    }
}

}  // namespace

BackendServer::BackendServer(BackendApi& api, int keepAliveRequests)
    : api_(api), server_(std::make_unique<httplib::Server>()) {
    // A kept connection holds a worker: connections serve a few requests and idle briefly, so
    // that many players take turns on the workers; while all are busy (slow clients among them)
    // more join, so that a fast request finds one.
    server_->new_task_queue = [] { return new ElasticWorkers(kWorkers, kMostWorkers); };
    server_->set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, keepAliveRequests)));
    server_->set_keep_alive_timeout(1);
    server_->set_payload_max_length(kMaxBody);
    server_->set_read_timeout(kClientTimeoutSeconds, 0);
    // Replies go out at once, not after the peer's delayed acknowledgement (accepted
    // connections take it from the listening socket).
    server_->set_tcp_nodelay(true);
    server_->set_socket_options([this](int socket) {
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        listenSocket_ = socket;
    });
    server_->set_write_timeout(kClientTimeoutSeconds, 0);
    server_->Get("/v1/timestamp", [this](const httplib::Request&, httplib::Response& response) {
        const BackendApi::Reply reply = api_.Handle("timestamp", "");
        response.status = reply.status;
        response.set_content(reply.body, kJson);
    });
    // The body is read here, however it is framed (a length or chunks), and refused once it
    // grows past kMaxBody: nothing more of it is read, and the connection closes.
    server_->Post(R"(/v1/([a-z]+/[a-z]+))", [this](const httplib::Request& request, httplib::Response& response,
                                                    const httplib::ContentReader& reader) {
        std::string body;
        bool tooLarge = false;
        const bool read = reader([&](const char* data, std::size_t length) {
            tooLarge = body.size() + length > kMaxBody;
            if (!tooLarge) body.append(data, length);
            return !tooLarge;
        });
        if (!read) {  // the library sets 413 for a stated length past the limit
            if (tooLarge) response.status = 413;
            if (response.status < 400) response.status = 400;
            response.set_header("Connection", "close");
            response.set_content(ErrorBody(response.status), kJson);
            return;
        }
        const BackendApi::Reply reply = api_.Handle(request.matches[1].str(), body);
        response.status = reply.status;
        response.set_content(reply.body, kJson);
    });
    server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        response.set_content(ErrorBody(response.status), kJson);
    });
}

BackendServer::~BackendServer() { Stop(); }

// The library listens with a backlog of 5, which resets connections under load: listening
// again on the bound socket raises it.
int BackendServer::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? std::max(0, server_->bind_to_any_port(host)) : server_->bind_to_port(host, port) ? port : 0;
    if (bound != 0 && listenSocket_ >= 0) ::listen(listenSocket_, kListenBacklog);
    return bound;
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
