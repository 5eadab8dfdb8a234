/*
 * Runs an epoll loop on one thread that accepts connections, gathers request bytes and hands a
 * connection to ready_ once its request is whole or its body is to be read elsewhere. Ownership
 * moves with the unique_ptr: waiting_ holds the connections being watched, ready_ takes one out,
 * and Return queues it back and wakes the loop. waiting_ and openByAddress_ have no lock and
 * belong to the loop's thread; Return and Stop are the ways in from other threads. Bind has to
 * succeed before Run, which serves until Stop and then closes what the gate still holds.
 */
#include "ConnectionGate.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "ServerReplies.h"

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values, which a plain char above 127 may be, hence the
    // cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::string ConnectionGate::AddressText(const sockaddr_storage& peer, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (peer.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(peer);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    } else {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(peer);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    }
    return text;
}

// Judges the bytes gathered so far without consuming them, so it runs again from the start after
// each read. The head's length includes its blank line: an end mark found at offset 100 gives 104.
ConnectionGate::Arrival ConnectionGate::ArrivalOf(const std::string& buffer, std::size_t mostBody) {
    std::size_t headLength = 0;
    if (const auto end = buffer.find("\r\n\r\n"); end != std::string::npos) headLength = end + 4;
    else if (const auto bare = buffer.find("\n\n"); bare != std::string::npos) headLength = bare + 2;
    if (headLength == 0) return buffer.size() > ConnectionGate::kMostHead ? Arrival::TooLarge : Arrival::Partial;
    if (headLength > ConnectionGate::kMostHead) return Arrival::TooLarge;
    std::size_t bodyLength = 0;
    // Starts after the request line, which is no header.
    for (std::size_t at = buffer.find('\n') + 1; at < headLength;) {
        const std::size_t lineEnd = buffer.find('\n', at);
        const std::string_view line(buffer.data() + at, lineEnd - at);
        at = lineEnd + 1;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = Lower(line.substr(0, colon));
        // A chunked body has no length to wait for, and a client sending Expect may hold its body
        // back until it gets an interim reply. Waiting here for a whole request could then last
        // until the deadline, so the head goes on alone.
        if (name == "transfer-encoding" || name == "expect") return Arrival::HeadOnly;
        if (name != "content-length") continue;
        const std::string_view value = line.substr(colon + 1);
        const auto digits = value.find_first_not_of(" \t");
        if (digits == std::string_view::npos || !std::isdigit(static_cast<unsigned char>(value[digits])))
            return Arrival::Whole;  // the routes refuse it
        std::uint64_t length = 0;
        for (std::size_t i = digits; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
            length = length * 10 + static_cast<std::uint64_t>(value[i] - '0');
            // Checked after each digit, so a long number stops early instead of overflowing: with
            // mostBody at 65536, 99999999999 is refused at its fifth digit.
            if (length > mostBody) return Arrival::BodyTooLarge;
        }
        bodyLength = static_cast<std::size_t>(length);
    }
    // Bytes past the end of the request still count as whole; they stay in the buffer.
    return buffer.size() >= headLength + bodyLength ? Arrival::Whole : Arrival::Partial;
}

ConnectionGate::ConnectionGate(Limits limits, std::function<void(std::unique_ptr<GateConnection>)> ready, Log log)
    : limits_(limits), ready_(std::move(ready)), log_(std::move(log)),
      wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), poller_(::epoll_create1(EPOLL_CLOEXEC)) {}

ConnectionGate::~ConnectionGate() {
    for (const auto& [socket, connection] : waiting_) ::close(socket);
    if (listener_ >= 0) ::close(listener_);
    ::close(poller_);
    ::close(wake_);
}

int ConnectionGate::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return 0;
    // Stops at the first address that can be bound and listened on; the ones that fail are closed
    // on the way.
    for (const addrinfo* at = found; at && listener_ < 0; at = at->ai_next) {
        const int socket = ::socket(at->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (socket >= 0 && ::bind(socket, at->ai_addr, at->ai_addrlen) == 0 && ::listen(socket, kListenBacklog) == 0)
            listener_ = socket;
        else if (socket >= 0) ::close(socket);
    }
    ::freeaddrinfo(found);
    if (listener_ < 0) return 0;
    // Asks the socket for its port, as a request for port 0 leaves the choice to the system.
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &size);
    int boundPort = 0;
    AddressText(bound, boundPort);
    return boundPort;
}

void ConnectionGate::Run() {
    for (const int socket : {listener_, wake_}) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = socket;
        ::epoll_ctl(poller_, EPOLL_CTL_ADD, socket, &event);
    }
    std::vector<epoll_event> events(256);
    while (!stopping_) {
        // The 50 ms limit lets the loop look for late connections even when no socket has anything
        // to report.
        const int count = ::epoll_wait(poller_, events.data(), static_cast<int>(events.size()), 50);
        for (int i = 0; i < count && !stopping_; ++i) {
            const int socket = events[static_cast<std::size_t>(i)].data.fd;
            if (socket == listener_) AcceptAll();
            else if (socket == wake_) TakeReturned();
            else ReadFrom(socket);
        }
        // Under steady traffic the wait returns early, so the clock keeps the sweeps at least 50
        // ms apart.
        if (Clock::now() - lastSweep_ >= std::chrono::milliseconds(50)) CutOffLate();
    }
    std::vector<std::pair<std::unique_ptr<GateConnection>, bool>> returned;
    {
        std::lock_guard lock(returnedMutex_);
        // Set under the same lock as the swap: a connection given back is either in this last
        // batch and closed below, or its Return sees closed_ and closes it. None is left open in
        // between.
        closed_ = true;
        returned.swap(returned_);
    }
    for (auto& [connection, keep] : returned) ::close(connection->socket);
    for (const auto& [socket, connection] : waiting_) ::close(socket);
    // Emptied, like listener_ set to -1 below, so that the destructor does not close the same
    // descriptors again; their numbers may by then belong to other sockets.
    waiting_.clear();
    ::close(listener_);
    listener_ = -1;
}

void ConnectionGate::Stop() {
    // The flag goes before the wake-up, so that the loop finds it set when the write rouses it.
    stopping_ = true;
    Wake();
}

void ConnectionGate::Wake() {
    const std::uint64_t one = 1;
    // The result can be ignored: a write refused because the counter is full means that a wake-up
    // is already pending.
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
}

void ConnectionGate::Return(std::unique_ptr<GateConnection> connection, bool keep) {
    {
        std::lock_guard lock(returnedMutex_);
        if (!closed_) {
            returned_.emplace_back(std::move(connection), keep);
            connection = nullptr;
        }
    }
    // Still held here only when the loop has ended, so nobody else would close it. The wake-up
    // comes after the lock is let go, so the loop does not wake just to wait for it.
    if (connection) ::close(connection->socket);
    else Wake();
}

void ConnectionGate::AcceptAll() {
    // One event may stand for several clients, so it accepts until none is left. A client gone
    // before its turn is skipped.
    for (;;) {
        sockaddr_storage peer{};
        socklen_t size = sizeof peer;
        const int socket = ::accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) cutOffs_.Write(log_, std::string("cannot accept: ") + std::strerror(errno));
            return;
        }
        int port = 0;
        std::string address = AddressText(peer, port);
        Admit(socket, std::move(address), port);
    }
}

void ConnectionGate::Admit(int socket, std::string address, int port) {
    // The count covers connections held by workers too, as it drops only in Forget.
    std::size_t& open = openByAddress_[address];
    if (open >= limits_.connectionsPerAddress) {
        refusals_.Write(log_, "refused a connection from " + address + ": " + std::to_string(open) +
                                  " open from that address already");
        // The refused connection was never counted, so it is closed directly; Close would find
        // nothing in waiting_. The flags keep a client that left from raising SIGPIPE and a full
        // socket from holding up the loop.
        const std::string reply = ErrorReply(503);
        ::send(socket, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(socket);
        return;
    }
    ++open;
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto connection = std::make_unique<GateConnection>();
    connection->socket = socket;
    connection->address = std::move(address);
    connection->port = port;
    connection->started = true;  // a new connection has the request's time for its first request
    connection->deadline = Clock::now() + limits_.request;
    Place(std::move(connection));
}

void ConnectionGate::ReadFrom(int socket) {
    const auto found = waiting_.find(socket);
    if (found == waiting_.end()) return;
    GateConnection& connection = *found->second;
    char chunk[4096];
    // The turns are limited so that one fast client cannot keep the loop from the others. Bytes
    // left unread are reported again by the next epoll_wait.
    for (int reads = 0; reads < kReadsATurn; ++reads) {
        const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
        if (got > 0 && connection.refused) {  // read away, so that the refusal is not reset
            connection.readAway += static_cast<std::size_t>(got);
            if (connection.readAway <= kMostReadAway) continue;
            Close(socket);
            return;
        }
        if (got > 0) {
            // The first byte on an idle kept connection starts the request's time. Later bytes do
            // not extend it, so a request sent in trickles still ends at the same deadline.
            if (!connection.started) {
                connection.started = true;
                connection.deadline = Clock::now() + limits_.request;
            }
            connection.buffer.append(chunk, static_cast<std::size_t>(got));
            // Enough to judge by: the buffer stops growing here, whatever the client goes on
            // sending.
            if (connection.buffer.size() > kMostHead + limits_.mostGatheredBody) break;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        Close(socket);  // the client left
        return;
    }
    if (connection.refused) return;
    const Arrival arrival = ArrivalOf(connection.buffer, limits_.mostGatheredBody);
    if (arrival == Arrival::TooLarge || arrival == Arrival::BodyTooLarge)
        return Refuse(connection, arrival == Arrival::TooLarge ? 431 : 413);
    if (arrival == Arrival::Partial) return;
    ::epoll_ctl(poller_, EPOLL_CTL_DEL, socket, nullptr);
    // Taken out of the map before the entry is erased, which would destroy it. The socket has left
    // the poller by now, so the loop does not read it while a worker does.
    auto whole = std::move(found->second);
    waiting_.erase(found);
    whole->bodyUnread = arrival == Arrival::HeadOnly;
    ready_(std::move(whole));
}

// Looks at the buffer before watching the socket: a next request already read into it would raise
// no event, and the connection would sit until its deadline.
void ConnectionGate::Place(std::unique_ptr<GateConnection> connection) {
    const Arrival arrival = ArrivalOf(connection->buffer, limits_.mostGatheredBody);
    if (arrival == Arrival::Whole || arrival == Arrival::HeadOnly) {
        connection->bodyUnread = arrival == Arrival::HeadOnly;
        return ready_(std::move(connection));
    }
    // Watched even when it is to be refused, as the loop must read away the rest and close it in
    // the end.
    GateConnection& placed = Watch(std::move(connection));
    if (arrival == Arrival::TooLarge || arrival == Arrival::BodyTooLarge)
        Refuse(placed, arrival == Arrival::TooLarge ? 431 : 413);
}

GateConnection& ConnectionGate::Watch(std::unique_ptr<GateConnection> connection) {
    const int socket = connection->socket;
    // The map holds pointers, so the reference stays good while other connections come and go,
    // until this one is closed or handed on.
    GateConnection& watched = *(waiting_[socket] = std::move(connection));
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = socket;
    ::epoll_ctl(poller_, EPOLL_CTL_ADD, socket, &event);
    return watched;
}

// Refuses a connection that is out of waiting_ by putting it back under watch first. It changes
// waiting_ without a lock, so it belongs on the loop's thread.
void ConnectionGate::TurnAway(std::unique_ptr<GateConnection> connection, int status, std::string_view body,
                              const std::string& line) {
    refusals_.Write(log_, line);
    Refuse(Watch(std::move(connection)), status, body);
}

void ConnectionGate::TakeReturned() {
    std::uint64_t count = 0;
    // Resets the counter before the list is taken. A connection returned after the swap then
    // raises it again; reading after the swap could swallow that wake-up and leave the connection
    // lying in the list.
    [[maybe_unused]] const auto read = ::read(wake_, &count, sizeof count);
    std::vector<std::pair<std::unique_ptr<GateConnection>, bool>> returned;
    {
        std::lock_guard lock(returnedMutex_);
        returned.swap(returned_);
    }
    const auto now = Clock::now();
    for (auto& [connection, keep] : returned) {
        if (connection->timedOut)
            cutOffs_.Write(log_, "cut off a request from " + connection->address + ": its body not whole within " +
                                     std::to_string(limits_.request.count()) + " ms");
        if (!keep && connection->refused) {  // answered on a worker with the body still coming
            ReadAway(Watch(std::move(connection)));
            continue;
        }
        if (!keep) {
            // It is not in waiting_, so Close would not find it; its address's count is lowered by
            // hand.
            Forget(*connection);
            ::close(connection->socket);
            continue;
        }
        // Bytes already here begin the next request; else it may idle a while.
        connection->started = !connection->buffer.empty();
        connection->deadline = now + (connection->started ? limits_.request : limits_.keptIdle);
        Place(std::move(connection));
    }
}

void ConnectionGate::CutOffLate() {
    const auto now = lastSweep_ = Clock::now();
    // Gathered first, because Close erases from waiting_ and would break a loop running over it.
    std::vector<GateConnection*> late;
    for (const auto& [socket, connection] : waiting_)
        if (connection->deadline <= now) late.push_back(connection.get());
    for (GateConnection* connection : late) {
        if (!connection->started || connection->refused) {
            Close(connection->socket);  // an idle kept connection, or a refused one read away
            continue;
        }
        cutOffs_.Write(log_, "cut off a request from " + connection->address + ": not whole within " +
                                 std::to_string(limits_.request.count()) + " ms");
        // This sets refused and a new, short deadline, so a later sweep takes the branch above and
        // closes it.
        Refuse(*connection, 408);
    }
}

// The reply goes out, then the connection only reads away what the client still sends, for a
// moment, so that closing does not reset the reply before the client has it.
void ConnectionGate::Refuse(GateConnection& connection, int status, std::string_view body) {
    const std::string reply = ErrorReply(status, body);
    ::send(connection.socket, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ReadAway(connection);
}

// Ends the sending side, so the client sees the end of the reply. The connection then closes when
// the client does, when more than kMostReadAway bytes have come, or at the deadline.
void ConnectionGate::ReadAway(GateConnection& connection) {
    ::shutdown(connection.socket, SHUT_WR);
    connection.refused = true;
    // What was gathered is dropped, and ReadFrom adds nothing more once refused is set, so no
    // later request is taken from this connection.
    connection.buffer.clear();
    connection.deadline = Clock::now() + kLingerAfterRefusal;
}

void ConnectionGate::Close(int socket) {
    const auto found = waiting_.find(socket);
    if (found == waiting_.end()) return;
    // Before the erase, which destroys the connection and the address read here.
    Forget(*found->second);
    ::close(socket);  // leaves the poller too
    waiting_.erase(found);
}

void ConnectionGate::Forget(GateConnection& connection) {
    const auto found = openByAddress_.find(connection.address);
    // An entry goes when its count reaches zero, so the map does not keep every address ever seen.
    if (found != openByAddress_.end() && --found->second == 0) openByAddress_.erase(found);
}

// Writes at most one line a second and counts the rest. With lines at 0, 0.2, 0.5 and 1.3 seconds,
// the first is written, then the last with "(and 2 more like it)". The skipped texts are lost, and
// their number shows only when a later line is written.
void ConnectionGate::SparseLog::Write(const Log& log, const std::string& line) {
    const auto now = Clock::now();
    if (!log || now - last_ < std::chrono::seconds(1)) {
        ++skipped_;
        return;
    }
    last_ = now;
    log(skipped_ == 0 ? line : line + " (and " + std::to_string(skipped_) + " more like it)");
    skipped_ = 0;
}
