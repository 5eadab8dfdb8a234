#include "BackendServer.h"

#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "ConnectionStream.h"
#include "ElasticWorkers.h"
#include "ServerReplies.h"

namespace {

constexpr const char* kJson = "application/json";

// The stream of the request this worker serves, for the routes' own replies; and whether a
// reply refused its request (what follows it on the connection is not read).
thread_local ConnectionStream* serving = nullptr;
thread_local bool closeAfterReply = false;

}  // namespace

// The library's routing and replies, over the gate's connections.
class BackendServer::Routes : public httplib::Server {
public:
    bool Serve(httplib::Stream& stream, bool lastOnConnection, bool& closed) {
        return process_request(stream, lastOnConnection, closed, {});
    }
};

BackendServer::BackendServer(BackendApi& api) : BackendServer(api, Options{}) {}

BackendServer::BackendServer(BackendApi& api, Options options)
    : api_(api), keepAliveRequests_(std::max(1, options.keepAliveRequests)),
      bodiesReadOnWorkers_(options.bodiesReadOnWorkers), routes_(std::make_unique<Routes>()),
      workers_(std::make_unique<ElasticWorkers>(kWorkers, kMostWorkers)),
      gate_({.request = options.request, .connectionsPerAddress = std::max<std::size_t>(1, options.connectionsPerAddress),
             .mostGatheredBody = kMaxBody},
            [this](std::unique_ptr<GateConnection> connection) { Hand(std::move(connection)); },
            std::move(options.log)) {
    // Only the Keep-Alive header the replies carry; the gate keeps idle connections.
    routes_->set_keep_alive_max_count(static_cast<std::size_t>(keepAliveRequests_));
    routes_->set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(gate_.limits().keptIdle).count());
    routes_->set_payload_max_length(kMaxBody);
    routes_->Get("/v1/timestamp", [this](const httplib::Request&, httplib::Response& response) {
        const BackendApi::Reply reply = api_.Handle("timestamp", "");
        response.status = reply.status;
        response.set_content(reply.body, kJson);
    });
    // A body the gate did not gather (chunked, or sent after "100 Continue") is read here, and
    // refused once it grows past kMaxBody or its request's time is up.
    routes_->Post(R"(/v1/([a-z]+/[a-z]+))", [this](const httplib::Request& request, httplib::Response& response,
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
            else if (serving && serving->timedOut()) response.status = 408;
            if (response.status < 400) response.status = 400;
            response.set_content(ErrorBody(response.status), kJson);
            return;
        }
        const BackendApi::Reply reply = api_.Handle(request.matches[1].str(), body);
        response.status = reply.status;
        response.set_content(reply.body, kJson);
    });
    // What follows a refused request is not read: the connection closes.
    routes_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        closeAfterReply = true;
        response.set_header("Connection", "close");
        if (response.body.empty()) response.set_content(ErrorBody(response.status), kJson);
    });
}

BackendServer::~BackendServer() {
    Stop();
    workers_->shutdown();
}

int BackendServer::Bind(const std::string& host, int port) { return gate_.Bind(host, port); }

void BackendServer::Listen() {
    gate_.Run();
    workers_->shutdown();  // the requests under way are answered
}

void BackendServer::ListenInBackground() {
    thread_ = std::thread([this] { Listen(); });
}

void BackendServer::Stop() {
    gate_.Stop();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void BackendServer::Hand(std::unique_ptr<GateConnection> connection) {
    if (connection->bodyUnread && bodiesOnWorkers_.fetch_add(1) >= bodiesReadOnWorkers_) {
        --bodiesOnWorkers_;
        const std::string line = "refused a chunked request from " + connection->address + ": " +
                                 std::to_string(bodiesReadOnWorkers_) + " bodies are being read already";
        gate_.TurnAway(std::move(connection), 503, kBusyBody, line);
        return;
    }
    auto* handed = connection.release();
    workers_->enqueue([this, handed] { Serve(std::unique_ptr<GateConnection>(handed)); });
}

void BackendServer::Serve(std::unique_ptr<GateConnection> connection) {
    for (;;) {
        const bool keep = Answer(*connection);
        if (!keep || gate_.stopping() || !NextComesAtOnce(*connection)) return gate_.Return(std::move(connection), keep);
    }
}

bool BackendServer::Answer(GateConnection& connection) {
    const bool last = connection.served + 1 >= keepAliveRequests_;
    bool closed = false;
    bool answered = false;
    bool failed = false;
    {
        ConnectionStream stream(connection, kWriteTimeout);
        serving = &stream;
        closeAfterReply = false;
        answered = routes_->Serve(stream, last, closed);
        failed = stream.failed();
        connection.timedOut = stream.timedOut();
        serving = nullptr;
    }
    ++connection.served;
    // A refused body may still be coming: the gate reads it away before it closes, so that the
    // client, done sending, gets the reply rather than a reset.
    if (connection.bodyUnread && closeAfterReply && !failed) connection.refused = true;
    if (connection.bodyUnread) --bodiesOnWorkers_;
    return answered && !failed && !closed && !last && !closeAfterReply;
}

// A client that sends its next request as soon as it has the reply keeps its worker; anything
// slower goes back to the gate.
bool BackendServer::NextComesAtOnce(GateConnection& connection) {
    const auto until = std::chrono::steady_clock::now() + kNextRequestWait;
    char chunk[4096];
    for (;;) {
        const auto arrival = ConnectionGate::ArrivalOf(connection.buffer, kMaxBody);
        if (arrival == ConnectionGate::Arrival::Whole) {
            connection.started = true;
            connection.bodyUnread = false;
            connection.deadline = std::chrono::steady_clock::now() + gate_.limits().request;
            return true;
        }
        if (arrival != ConnectionGate::Arrival::Partial || std::chrono::steady_clock::now() >= until) return false;
        pollfd wait{connection.socket, POLLIN, 0};
        if (::poll(&wait, 1, 1) <= 0) continue;
        const ssize_t got = ::recv(connection.socket, chunk, sizeof chunk, 0);
        if (got <= 0) return false;  // the gate sees it closed, or waits on
        connection.buffer.append(chunk, static_cast<std::size_t>(got));
    }
}
