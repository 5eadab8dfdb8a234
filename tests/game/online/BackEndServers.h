/*
 * Gives the back-end tests real HTTP peers on the loopback interface and a wait that keeps the
 * engine stepping meanwhile. The scripted server and the proxy each run a listening thread that
 * starts in the constructor and is joined in the destructor. What that thread records is shared
 * with the test under a mutex, and the test reads it as a copy. The proxy stands in front of
 * another server's port, so the client is given the proxy's address and a test can compare the
 * bodies it sent before and after a lost reply.
 */
#pragma once

// Servers on 127.0.0.1 for the back-end tests: one that answers a scripted reply, and the local
// back end itself.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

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
        // Runs on the HTTP library's threads while the test calls Answer and Requests, hence the
        // lock over the record and the reply together.
        auto record = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            requests_.push_back({request.method, request.path, request.body});
            response.status = status_;
            response.set_content(reply_, "application/json");
        };
        server_.set_keep_alive_max_count(1);  // stopping waits for no idle connection
        // The pattern matches every path, so a request to an unexpected path is recorded and
        // answered too.
        server_.Get(".*", record);
        server_.Post(".*", record);
        // Binding before the thread starts makes the port known at once; the system picks a free
        // one, so tests do not collide.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer() {
        // Ends the listening loop; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The reply stays in force for all later requests until the next call. Body and status change
    // under one lock, so no request gets the old body with the new status.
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
    // Guards requests_, reply_ and status_.
    std::mutex mutex_;
    std::vector<Request> requests_;
    std::string reply_ = R"({"error":"ok"})";
    int status_ = 200;
    std::thread thread_;
};

// Passes each request on to a server and its reply back, one connection each, except that the
// first request to `lostPath` is passed on but its reply is lost: the connection is reset.
class LossyProxy {
public:
    LossyProxy(int serverPort, std::string lostPath) : serverPort_(serverPort), lostPath_(std::move(lostPath)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system chooses one; getsockname reads it back below.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // The socket already listens here, so a client that connects before the thread runs waits
        // in the backlog.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LossyProxy() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The bodies sent to `lostPath`, in order.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    // Handles one connection at a time, which keeps bodies_ in order of arrival. It ends when
    // accept fails, as it does once the destructor shuts the listener down.
    void Serve() {
        for (;;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) return;
            Pass(connection);
        }
    }
    void Pass(int connection) {
        std::string request;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t length = 0;
        // Reads until the blank line is found and the body is complete: with the header ending at
        // 120 and a length of 30, until 154 bytes are there.
        while (headerEnd == std::string::npos || request.size() < headerEnd + 4 + length) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
            // The header is parsed once, in the read that completes it. Without a Content-Length,
            // as in a plain GET, length stays 0 and the request ends at the blank line.
            if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                std::string header = request.substr(0, headerEnd);
                // Header names may come in any case, so the search below works on a lower-case
                // copy.
                for (char& c : header) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (const auto at = header.find("content-length:"); at != std::string::npos)
                    length = std::stoul(header.substr(at + 15));
            }
        }
        // The path lies between the first two spaces: "POST /v1/x HTTP/1.1" gives "/v1/x".
        const std::size_t pathStart = request.find(' ') + 1;
        const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        const std::string body = headerEnd == std::string::npos ? "" : request.substr(headerEnd + 4);
        httplib::Client server("127.0.0.1", serverPort_);
        const auto reply = request.starts_with("GET") ? server.Get(path) : server.Post(path, body, "application/json");
        bool lose = false;
        if (path == lostPath_) {
            std::lock_guard lock(mutex_);
            bodies_.push_back(body);
            // The body is recorded after the server has answered, so the lost request did take
            // effect there. The size is 1 just for the first such request; a repeat gets its
            // reply.
            lose = bodies_.size() == 1;
        }
        if (lose || !reply) {
            // Lingering for zero seconds makes close send a reset instead of an orderly end, so
            // the client sees a broken connection.
            const linger reset{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        } else {
            // Only the status and the body of the server's reply are passed back; the header is
            // written anew with the matching length.
            const std::string answer = "HTTP/1.1 " + std::to_string(reply->status) +
                                       " OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                                       std::to_string(reply->body.size()) + "\r\n\r\n" + reply->body;
            ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        ::close(connection);
    }

    int serverPort_;
    std::string lostPath_;
    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::thread thread_;
};

using LocalServer = LocalBackEnd;

// Steps frames of 1/60 s in real time until the condition holds; false after 10 s.
inline bool WaitInRealTime(engine::Engine& engine, const std::function<bool()>& condition) {
    return StepInRealTimeUntil([&engine] { engine.step(1.0 / 60.0); }, condition);
}

}  // namespace testing_support
