/*
 * Runs the local servers that the web client tests talk to: one that answers, one that stays
 * silent, and an address that refuses. TestServer registers its routes, binds a port, then listens
 * on its own thread, so the handlers run beside the test and share the release flag and the post
 * counter with it through atomics. Every address is on loopback with a port chosen by the system,
 * so no fixed port is needed.
 */
#include "TestServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <stdexcept>

#include "platform/codec/Png.h"

namespace {

// A socket bound to 127.0.0.1 on a port the system picks; returns the port.
int bindLoopback(int socket) {
    // Zeroing the structure leaves port 0, which asks the system for a free port; getsockname then
    // reads back which one it gave.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot bind a loopback socket");
    return ntohs(address.sin_port);
}

const engine::codec::Bytes& sharedLargeBody() {
    // Built on first use and shared by every server in the program, which is why TestServer can
    // keep just a reference to it.
    static const engine::codec::Bytes body = [] {
        engine::codec::Bytes bytes(4 * 1024 * 1024);
        // i * 31 alone repeats every 256 bytes. Adding i / 4096 shifts each block of 4096 by one
        // (byte 0 is 0, byte 4096 is 1), so a block lost or swapped with its neighbour shows up in
        // a comparison.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 4096);
        return bytes;
    }();
    return body;
}

engine::codec::Bytes makePicture() {
    engine::codec::Image image{.width = 2, .height = 1, .rgba = {255, 0, 0, 255, 0, 0, 255, 128}};
    return engine::codec::encodePng(image);
}

std::string text(const engine::codec::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TestServer::TestServer(std::chrono::milliseconds readTimeout) : large_(sharedLargeBody()), png_(makePicture()) {
    using httplib::Request;
    using httplib::Response;
    server_.Get("/hello", [](const Request&, Response& response) { response.set_content("hello", "text/plain"); });
    server_.Get("/missing", [](const Request&, Response& response) {
        response.status = 404;
        response.set_content("nothing here", "text/plain");
    });
    server_.Get(R"(/number/(\d+))", [](const Request& request, Response& response) {
        response.set_content(request.matches[1].str(), "text/plain");
    });
    server_.Get("/picture.png", [this](const Request&, Response& response) {
        response.set_content(text(png_), "image/png");
    });
    server_.Get("/to-file", [](const Request&, Response& response) { response.set_redirect("file:///etc/hostname"); });
    server_.Get("/large", [this](const Request&, Response& response) {
        // httplib calls this again with a larger offset until the announced size is sent. The
        // first part stops at exactly half, 2 MiB, and the rest waits for the release flag. The
        // wait gives up after 5000 sleeps, so a test that never releases cannot hold the thread
        // for good.
        auto provideHalves = [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            const std::size_t half = large_.size() / 2;
            if (offset < half) {
                length = half - offset;
            } else {
                for (int waited = 0; !largeReleased_ && waited < 5000; ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            sink.write(reinterpret_cast<const char*>(large_.data()) + offset, length);
            return true;
        };
        response.set_content_provider(large_.size(), "application/octet-stream", provideHalves);
    });
    server_.Get(R"(/stream/(\d+))", [](const Request& request, Response& response) {
        const std::size_t total = std::stoull(request.matches[1].str());
        auto provideChunks = [total](std::size_t offset, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'x');
            if (offset >= total) {
                sink.done();
                return true;
            }
            // The last chunk is cut to what remains: a total of 1000 goes out as one piece of
            // 1000, and the next call finds offset 1000 and ends the stream. A failed write
            // returns false and ends the transfer.
            return sink.write(chunk.data(), std::min(chunk.size(), total - offset));
        };
        response.set_chunked_content_provider("application/octet-stream", provideChunks);
    });
    server_.Post("/echo", [](const Request& request, Response& response) {
        response.set_content(request.get_header_value("X-Token") + "|" + request.body, "application/octet-stream");
    });
    server_.Post("/count", [this](const Request&, Response& response) {
        ++counted_;
        response.set_content("counted", "text/plain");
    });
    server_.set_keep_alive_max_count(1);  // one request per connection: no worker idles on a kept connection
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(readTimeout).count();
    // The setter takes whole seconds and the remaining microseconds: 100 ms becomes 0 and 100000.
    server_.set_read_timeout(static_cast<time_t>(micros / 1'000'000), static_cast<time_t>(micros % 1'000'000));
    // Binding here, before the thread starts, makes the port known to url() as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot start the test server");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() {
    // Comes first so that a handler still waiting to send the second half goes on at once. The
    // join then has to finish before the members go, because the handlers use them.
    releaseLargeBody();
    server_.stop();
    thread_.join();
}

std::string TestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

SilentServer::SilentServer() : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    port_ = bindLoopback(socket_);
    // There is no accept call: the kernel completes connections into this queue, and nobody reads
    // them.
    listen(socket_, 16);
}

SilentServer::~SilentServer() { close(socket_); }

std::string SilentServer::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/silent"; }

// The port was free a moment ago and is closed without ever listening, so connecting to it is
// refused.
std::string closedPortUrl() {
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    int port = bindLoopback(probe);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(port) + "/closed";
}
