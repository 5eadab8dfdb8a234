#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "ConnectionGate.h"

// The library's view of one request on a gate's connection: what the gate read comes first, then
// the socket, until the request's deadline. What is left of the buffer stays with the connection.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(GateConnection& connection, std::chrono::milliseconds writeTimeout);
    ~ConnectionStream() override;  // keeps the unread rest in the connection's buffer
    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return connection_.socket; }

    bool timedOut() const { return timedOut_; }
    bool failed() const { return failed_; }  // a read or write went wrong

private:
    bool Fill();  // more of the socket into the buffer; false at the end, an error or the deadline
    int MillisecondsLeft() const;

    GateConnection& connection_;
    const std::chrono::milliseconds writeTimeout_;
    std::size_t consumed_ = 0;
    bool timedOut_ = false;
    bool failed_ = false;
};
