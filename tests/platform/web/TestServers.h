#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>

#include "platform/codec/Bytes.h"

// An HTTP server on 127.0.0.1 and an ephemeral port, on its own thread:
//   GET  /hello          "hello"
//   GET  /missing        404 "nothing here"
//   GET  /number/<n>     "<n>"
//   GET  /large          largeBody(), the second half only once releaseLargeBody() is called
//   GET  /stream/<n>     n bytes "x" in chunks, with no length announced
//   GET  /picture.png    picturePng()
//   GET  /to-file        a redirect to a file:// address
//   POST /echo           the X-Token header, "|", then the request body
//   POST /count          counts the requests it received
// A client that sends nothing on a connection for `readTimeout` has it closed unanswered.
class TestServer {
public:
    explicit TestServer(std::chrono::milliseconds readTimeout = std::chrono::seconds(5));
    ~TestServer();

    std::string url(const std::string& path) const;
    const engine::codec::Bytes& largeBody() const { return large_; }
    const engine::codec::Bytes& picturePng() const { return png_; }
    void releaseLargeBody() { largeReleased_ = true; }
    int postsCounted() const { return counted_; }

private:
    httplib::Server server_;
    int port_ = 0;
    const engine::codec::Bytes& large_;
    engine::codec::Bytes png_;
    std::atomic<bool> largeReleased_ = false;
    std::atomic<int> counted_ = 0;
    std::thread thread_;
};

// Accepts connections on 127.0.0.1 (the kernel completes them) and never answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    std::string url() const;

private:
    int socket_ = -1;
    int port_ = 0;
};

// An address on 127.0.0.1 where nothing listens.
std::string closedPortUrl();
