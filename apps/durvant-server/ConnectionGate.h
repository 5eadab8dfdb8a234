#pragma once

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A connection the gate took: its socket, its peer, and what was read of it and not yet handled.
struct GateConnection {
    int socket = -1;
    std::string address;
    int port = 0;
    std::string buffer;
    std::chrono::steady_clock::time_point deadline;  // of the request under way
    bool started = false;                             // a byte of that request has come
    bool bodyUnread = false;                          // chunked, or after "100 Continue"
    bool refused = false;                             // answered with an error; closing (read away)
    bool timedOut = false;                            // its body did not come in time
    std::size_t readAway = 0;                         // bytes read and dropped after its refusal
    int served = 0;                                   // requests answered on it
};

// Accepts connections, keeps at most a few open from one address, and reads each request's head
// (and a body of stated length) on its own thread, within one deadline for the whole request, so
// that a slow client holds no worker. A complete request goes to `ready`; its connection comes
// back through Return.
class ConnectionGate {
public:
    using Clock = std::chrono::steady_clock;
    using Log = std::function<void(const std::string&)>;
    struct Limits {
        std::chrono::milliseconds request{10'000};  // a request's head and body, from its first byte
        std::chrono::milliseconds keptIdle{5'000};  // a kept connection's wait for its next request
        std::size_t connectionsPerAddress = 32;
        std::size_t mostGatheredBody = 64 * 1024;   // a longer stated body goes on unread
    };
    static constexpr std::size_t kMostHead = 16 * 1024;
    static constexpr int kListenBacklog = 1024;
    static constexpr std::chrono::milliseconds kLingerAfterRefusal{1'000};
    static constexpr std::size_t kMostReadAway = 1024 * 1024;  // after a refusal, before it closes
    static constexpr int kReadsATurn = 32;  // of 4 KiB from one connection, before the others

    ConnectionGate(Limits limits, std::function<void(std::unique_ptr<GateConnection>)> ready, Log log);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    int Bind(const std::string& host, int port);  // the port bound (port 0: a free one), or 0
    void Run();                                    // until Stop, on this thread
    void Stop();                                   // from any thread, or a signal handler
    bool stopping() const { return stopping_; }
    // A connection back from its request: kept for the next one, or closed (once what its client
    // still sends is read away, when it is `refused`).
    void Return(std::unique_ptr<GateConnection> connection, bool keep);
    const Limits& limits() const { return limits_; }
    // Refuses a request handed out (on the gate's thread), with a log line.
    void TurnAway(std::unique_ptr<GateConnection> connection, int status, std::string_view body, const std::string& line);

    // Whether the buffer holds a request's head and a body of stated length. A chunked body (or
    // one after "100 Continue") is read on a worker (HeadOnly); a head past kMostHead
    // (TooLarge) or a stated body past `mostBody` is refused unread.
    enum class Arrival { Partial, Whole, HeadOnly, TooLarge, BodyTooLarge };
    static Arrival ArrivalOf(const std::string& buffer, std::size_t mostBody);
    static std::string AddressText(const sockaddr_storage& address, int& port);  // "127.0.0.1", and its port

private:
    // One log line a second at most; the lines left out are counted in the next.
    class SparseLog {
    public:
        void Write(const Log& log, const std::string& line);

    private:
        Clock::time_point last_{};
        long skipped_ = 0;
    };

    void AcceptAll();
    void Admit(int socket, std::string address, int port);
    void ReadFrom(int socket);
    void Place(std::unique_ptr<GateConnection> connection);  // waits for its request, or hands it on
    void TakeReturned();
    void Wake();
    void CutOffLate();
    GateConnection& Watch(std::unique_ptr<GateConnection> connection);  // its reads come to ReadFrom
    void Refuse(GateConnection& connection, int status, std::string_view body = {});
    void ReadAway(GateConnection& connection);  // after its reply, until the client stops or the time is up
    void Close(int socket);  // of one in waiting_
    void Forget(GateConnection& connection);

    const Limits limits_;
    const std::function<void(std::unique_ptr<GateConnection>)> ready_;
    const Log log_;
    int listener_ = -1;
    int wake_ = -1;  // an eventfd
    int poller_ = -1;
    std::atomic<bool> stopping_ = false;
    std::unordered_map<int, std::unique_ptr<GateConnection>> waiting_;
    std::unordered_map<std::string, std::size_t> openByAddress_;
    Clock::time_point lastSweep_{};
    SparseLog refusals_, cutOffs_;

    std::mutex returnedMutex_;
    std::vector<std::pair<std::unique_ptr<GateConnection>, bool>> returned_;
    bool closed_ = false;  // Run has ended: returned connections close at once
};
