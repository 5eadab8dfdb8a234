#include "ConnectionStream.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Waits for the socket to read or write; false after the time.
bool WaitFor(int socket, short events, int milliseconds) {
    pollfd wait{socket, events, 0};
    for (;;) {
        const int ready = ::poll(&wait, 1, std::max(0, milliseconds));
        if (ready >= 0 || errno != EINTR) return ready > 0;
    }
}

}  // namespace

ConnectionStream::ConnectionStream(GateConnection& connection, std::chrono::milliseconds writeTimeout)
    : connection_(connection), writeTimeout_(writeTimeout) {}

ConnectionStream::~ConnectionStream() { connection_.buffer.erase(0, consumed_); }

bool ConnectionStream::is_readable() const {
    return consumed_ < connection_.buffer.size() || WaitFor(connection_.socket, POLLIN, MillisecondsLeft());
}

bool ConnectionStream::is_writable() const {
    return WaitFor(connection_.socket, POLLOUT, static_cast<int>(writeTimeout_.count()));
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (consumed_ == connection_.buffer.size() && !Fill()) return failed_ ? -1 : 0;
    const std::size_t count = std::min(size, connection_.buffer.size() - consumed_);
    std::memcpy(ptr, connection_.buffer.data() + consumed_, count);
    consumed_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    for (std::size_t sent = 0; sent < size;) {
        const ssize_t wrote = ::send(connection_.socket, ptr + sent, size - sent, MSG_NOSIGNAL);
        if (wrote > 0) sent += static_cast<std::size_t>(wrote);
        else if (wrote < 0 && errno == EINTR) continue;
        else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
                 WaitFor(connection_.socket, POLLOUT, static_cast<int>(writeTimeout_.count())))
            continue;
        else {
            failed_ = true;
            return -1;
        }
    }
    return static_cast<ssize_t>(size);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = connection_.address;
    port = connection_.port;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    ip.clear();
    port = 0;
    if (::getsockname(connection_.socket, reinterpret_cast<sockaddr*>(&local), &size) != 0) return;
    ip = ConnectionGate::AddressText(local, port);
}

bool ConnectionStream::Fill() {
    connection_.buffer.erase(0, consumed_);
    consumed_ = 0;
    char chunk[4096];
    for (;;) {
        const int left = MillisecondsLeft();
        if (left <= 0 || !WaitFor(connection_.socket, POLLIN, left)) {
            timedOut_ = failed_ = true;
            return false;
        }
        const ssize_t got = ::recv(connection_.socket, chunk, sizeof chunk, 0);
        if (got > 0) {
            connection_.buffer.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        failed_ = got < 0;
        return false;
    }
}

int ConnectionStream::MillisecondsLeft() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(connection_.deadline -
                                                                            std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
}
