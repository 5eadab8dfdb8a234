// durvant-server-load: simulated players against the back end on 127.0.0.1, for a bounded time.
// Each player logs in as a guest, then posts signed distances and reads the top ten and the rows
// around it in turn. Prints the players' requests per second, latency percentiles and errors;
// slow clients (half trickle their header, half their body) and oversized ones may run beside
// them. On 127.0.0.1 each client comes from an address of its own (127.x.y.z), as players do.
//   durvant-server-load [--players 200] [--seconds 30] [--url http://127.0.0.1:PORT]... [--slow N]
//                       [--oversized N] [--board-rows N]
// Without --url it starts its own server on a free port with a temporary store. With several
// --url (server processes sharing one database) the players take them in turn. --board-rows
// first fills one board of its own server's store with N players' bests, then times reads of it
// (the top ten, and the rows around players ranked first, in the middle and last) before the
// players' run.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BackendApi.h"
#include "BackendServer.h"
#include "BackendStore.h"
#include "SqliteStore.h"
#include "platform/codec/Hmac.h"
#include "platform/codec/Json.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::codec::Json;

struct Results {
    std::mutex mutex;
    std::vector<double> milliseconds;
    std::vector<double> writes;  // logins and posts, also in milliseconds
    std::atomic<long> errors = 0;
    std::map<std::string, long> errorKinds;  // "no reply: <library error>", "status 503", "bad_bacon"...

    void Error(const std::string& kind) {
        ++errors;
        std::lock_guard lock(mutex);
        ++errorKinds[kind];
    }

    void Add(const std::vector<double>& reads, const std::vector<double>& ownWrites) {
        std::lock_guard lock(mutex);
        milliseconds.insert(milliseconds.end(), reads.begin(), reads.end());
        milliseconds.insert(milliseconds.end(), ownWrites.begin(), ownWrites.end());
        writes.insert(writes.end(), ownWrites.begin(), ownWrites.end());
    }
};

// The loopback address of client `index` of a kind (players 1, slow 2, oversized 3), or "" when
// the server is not on loopback.
std::string SourceAddress(const std::string& host, int kind, int index) {
    if (host.rfind("127.", 0) != 0) return "";
    return "127." + std::to_string(kind) + "." + std::to_string(index / 250) + "." + std::to_string(1 + index % 250);
}

// Binds a client's socket to its source address before it connects.
void BindTo(int socket, const std::string& source) {
    if (source.empty()) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &address.sin_addr);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

// One request; its reply's JSON when it answered "ok", else nothing (counted as an error).
std::optional<Json> Call(httplib::Client& client, const std::string& method, const Json& body,
                         std::vector<double>& latencies, Results& results) {
    const auto begin = Clock::now();
    const std::string text = engine::codec::writeJson(body);
    auto reply = client.Post("/v1/" + method, text, "application/json");
    // A kept connection the server closed while idle fails on reuse: sent again on a new one,
    // as browsers and libcurl do.
    if (!reply && (reply.error() == httplib::Error::Read || reply.error() == httplib::Error::Write))
        reply = client.Post("/v1/" + method, text, "application/json");
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    if (!reply) {
        results.Error("no reply: " + httplib::to_string(reply.error()));
        return std::nullopt;
    }
    auto json = engine::codec::parseJson(reply->body);
    const std::string error = json && json->is_object() ? json->value("error", std::string()) : "unreadable";
    if (reply->status == 200 && error == "ok") return json;
    results.Error("status " + std::to_string(reply->status) + " " + error);
    return std::nullopt;
}

void Player(const std::string& host, int port, int index, Clock::time_point end, const BackendApi::Settings& keys,
            Results& results) {
    httplib::Client client(host, port);
    const std::string source = SourceAddress(host, 1, index);
    client.set_socket_options([source](int socket) { BindTo(socket, source); });
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // header and body go out at once, as libcurl sends them
    std::vector<double> latencies, writes;
    const auto login = Call(client, "user/authenticate", Json{{"api_key", keys.apiKey}}, writes, results);
    if (!login) {
        results.Add(latencies, writes);
        return;
    }
    const std::string id = (*login)["data"]["user_id"];
    const std::string token = (*login)["data"]["token"];
    const std::string board = "leaderboard_" + std::string(index % 2 ? "eu" : "ny");
    std::int64_t seq = 0;
    for (std::int64_t score = 100 + index; Clock::now() < end; score += 7) {
        std::string message = id;
        message += ':';
        message += std::to_string(score);
        ++seq;
        Call(client, "scores/store",
             Json{{"token", token}, {"score", score}, {"bacon", engine::codec::hmacMd5Hex(keys.hmacKey, message)},
                  {"leaderboard", board}, {"country", "current"}, {"seq", seq},
                  {"signature", BackendApi::SequencedSignature(keys.hmacKey, id, board, score, seq)}},
             writes, results);
        Call(client, "scores/retrieve",
             Json{{"token", token}, {"topscores", true}, {"friends", false}, {"type", "latest"}, {"spread", 9},
                  {"country", "all"}, {"leaderboard", board}},
             latencies, results);
        Call(client, "scores/retrieve",
             Json{{"token", token}, {"topscores", false}, {"friends", false}, {"type", "latest"}, {"spread", 2},
                  {"country", "all"}, {"leaderboard", board}},
             latencies, results);
    }
    results.Add(latencies, writes);
}

// A hostile client until the end, on a new connection each time it is cut off: it sends a
// request's header a line every 200 ms, or its body a byte every 200 ms, or (oversized) streams
// a chunked body without end.
enum class Hostility { SlowHeader, SlowBody, Oversized };

// What the hostile clients met: their connections, and the longest the server let one go on.
struct HostileResults {
    std::atomic<long> connections = 0;
    std::mutex mutex;
    double longestSeconds = 0;

    void Held(Clock::time_point since) {
        const double seconds = std::chrono::duration<double>(Clock::now() - since).count();
        ++connections;
        std::lock_guard lock(mutex);
        longestSeconds = std::max(longestSeconds, seconds);
    }
};

void Hostile(const std::string& host, int port, Hostility kind, int index, Clock::time_point end, HostileResults& results) {
    const std::string source = SourceAddress(host, kind == Hostility::Oversized ? 3 : 2, index);
    while (Clock::now() < end) {
        const auto begin = Clock::now();
        if (kind == Hostility::Oversized) {
            httplib::Client client(host, port);
            client.set_socket_options([source](int socket) { BindTo(socket, source); });
            client.set_write_timeout(2);
            const std::string chunk(16 * 1024, ' ');
            client.Post("/v1/user/authenticate",
                        [&](std::size_t, httplib::DataSink& sink) { return Clock::now() < end && sink.write(chunk.data(), chunk.size()); },
                        "application/json");
            results.Held(begin);
            continue;
        }
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        BindTo(socket, source);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            std::string piece = kind == Hostility::SlowHeader
                                    ? "POST /v1/user/authenticate HTTP/1.1\r\n"
                                    : "POST /v1/user/authenticate HTTP/1.1\r\nContent-Length: 1000\r\n\r\n";
            // Until the server answers (a refusal) or closes, or the run ends.
            pollfd wait{socket, POLLIN, 0};
            while (Clock::now() < end && ::send(socket, piece.data(), piece.size(), MSG_NOSIGNAL) > 0 &&
                   ::poll(&wait, 1, 200) == 0)
                piece = kind == Hostility::SlowHeader ? "X-Slow: 1\r\n" : " ";
            results.Held(begin);
        }
        ::close(socket);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

double Percentile(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * static_cast<double>(sorted.size())))];
}

constexpr const char* kBigBoard = "leaderboard_big";

// N players' bests on one board, straight into the store, scores spread over 0 to 5,000,000.
void FillBoard(BackendStore& store, int rows) {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch()).count();
    std::uint64_t random = 88172645463325252ull;
    for (int begun = 0; begun < rows;) {
        BackendStore::Transaction transaction(store, true);
        for (const int end = std::min(rows, begun + 5000); begun < end; ++begun) {
            random ^= random << 13, random ^= random >> 7, random ^= random << 17;
            const std::string id = "filler" + std::to_string(begun);
            store.CreateUser(id, "Filler", "");
            store.AddScore(id, kBigBoard, static_cast<std::int64_t>(random % 5'000'000), "", "", now);
        }
        transaction.Commit();
    }
}

// A guest on the big board with a score above, amid or below the fillers', and the time of the
// reads a player makes of it: the top ten and the rows around it.
void TimeBoardReads(const std::string& host, int port, const BackendApi::Settings& keys, int rows) {
    const std::pair<const char*, std::int64_t> players[] = {{"first", 5'000'001}, {"middle", 2'500'000}, {"last", 0}};
    for (const auto& [where, score] : players) {
        httplib::Client client(host, port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        Results results;
        std::vector<double> top, around;
        const auto login = Call(client, "user/authenticate", Json{{"api_key", keys.apiKey}}, top, results);
        if (!login) return;
        const std::string id = (*login)["data"]["user_id"];
        const std::string token = (*login)["data"]["token"];
        Call(client, "scores/store",
             Json{{"token", token}, {"score", score},
                  {"bacon", engine::codec::hmacMd5Hex(keys.hmacKey, id + ":" + std::to_string(score))},
                  {"leaderboard", kBigBoard}, {"country", "current"}, {"seq", 1},
                  {"signature", BackendApi::SequencedSignature(keys.hmacKey, id, kBigBoard, score, 1)}},
             top, results);
        top.clear();
        for (int i = 0; i < 200; ++i) {
            Call(client, "scores/retrieve",
                 Json{{"token", token}, {"topscores", true}, {"type", "latest"}, {"spread", 9}, {"country", "all"},
                      {"leaderboard", kBigBoard}},
                 top, results);
            Call(client, "scores/retrieve",
                 Json{{"token", token}, {"topscores", false}, {"type", "latest"}, {"spread", 2}, {"country", "all"},
                      {"leaderboard", kBigBoard}},
                 around, results);
        }
        std::sort(top.begin(), top.end());
        std::sort(around.begin(), around.end());
        std::printf("board: %d rows, player ranked %s: top ten ms p50 %.2f, p99 %.2f; around it ms p50 %.2f, p99 %.2f;"
                    " %ld errors\n",
                    rows + 1, where, Percentile(top, 0.5), Percentile(top, 0.99), Percentile(around, 0.5),
                    Percentile(around, 0.99), results.errors.load());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a hostile client writes on after the server closed on it
    SqliteStore::TuneProcess();
    int players = 200;
    int seconds = 30;
    int slow = 0;       // clients that send their header or body a little at a time
    int oversized = 0;  // clients that send chunked bodies without end
    int boardRows = 0;  // of the big board, read before the players' run
    std::vector<std::string> urls;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        if (arg == "--players") players = std::clamp(std::atoi(argv[i + 1]), 1, 1000);
        else if (arg == "--seconds") seconds = std::clamp(std::atoi(argv[i + 1]), 1, 120);
        else if (arg == "--url") urls.emplace_back(argv[i + 1]);
        else if (arg == "--slow") slow = std::clamp(std::atoi(argv[i + 1]), 0, 1000);
        else if (arg == "--oversized") oversized = std::clamp(std::atoi(argv[i + 1]), 0, 100);
        else if (arg == "--board-rows") boardRows = std::clamp(std::atoi(argv[i + 1]), 0, 10'000'000);
    }
    BackendApi::Settings keys;
    std::vector<std::pair<std::string, int>> servers;  // host and port
    std::unique_ptr<BackendStore> store;
    std::unique_ptr<BackendApi> api;
    std::unique_ptr<BackendServer> server;
    const auto storeFile = std::filesystem::temp_directory_path() / ("durvant-load-" + std::to_string(::getpid()) + ".sqlite");
    if (boardRows > 0 && !urls.empty()) {
        std::fprintf(stderr, "--board-rows fills the store of its own server: not with --url\n");
        return 2;
    }
    if (urls.empty()) {
        store = BackendStore::Open(storeFile.string());
        FillBoard(*store, boardRows);
        api = std::make_unique<BackendApi>(*store, keys);
        server = std::make_unique<BackendServer>(*api);
        const int port = server->Bind("127.0.0.1", 0);
        if (port == 0) return 1;
        server->ListenInBackground();
        servers.emplace_back("127.0.0.1", port);
    }
    for (const std::string& url : urls) {
        const auto colon = url.rfind(':');
        if (url.rfind("http://", 0) != 0 || colon == std::string::npos || colon < 7) {
            std::fprintf(stderr, "--url needs http://HOST:PORT\n");
            return 2;
        }
        servers.emplace_back(url.substr(7, colon - 7), std::atoi(url.c_str() + colon + 1));
    }

    if (boardRows > 0) TimeBoardReads(servers.front().first, servers.front().second, keys, boardRows);

    Results results;
    HostileResults hostile;
    const auto begin = Clock::now();
    const auto end = begin + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    // With several servers each client takes them in turn.
    const auto serverOf = [&servers](int i) -> const std::pair<std::string, int>& {
        return servers[static_cast<std::size_t>(i) % servers.size()];
    };
    for (int i = 0; i < slow; ++i)
        threads.emplace_back(Hostile, serverOf(i).first, serverOf(i).second,
                             i % 2 ? Hostility::SlowBody : Hostility::SlowHeader, i, end, std::ref(hostile));
    for (int i = 0; i < oversized; ++i)
        threads.emplace_back(Hostile, serverOf(i).first, serverOf(i).second, Hostility::Oversized, i, end,
                             std::ref(hostile));
    for (int i = 0; i < players; ++i)
        threads.emplace_back(Player, serverOf(i).first, serverOf(i).second, i, end, std::cref(keys), std::ref(results));
    for (auto& thread : threads) thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    if (server) server->Stop();
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(storeFile.string() + suffix, ignored);

    auto& latencies = results.milliseconds;
    std::sort(latencies.begin(), latencies.end());
    std::printf("load: %d players on %zu server(s) for %.1f s: %zu requests, %.0f requests/s, %ld errors\n", players,
                servers.size(), elapsed, latencies.size(), static_cast<double>(latencies.size()) / elapsed,
                results.errors.load());
    std::printf("load: latency ms p50 %.2f, p90 %.2f, p99 %.2f, max %.2f\n", Percentile(latencies, 0.5),
                Percentile(latencies, 0.9), Percentile(latencies, 0.99), latencies.empty() ? 0.0 : latencies.back());
    auto& writes = results.writes;
    std::sort(writes.begin(), writes.end());
    std::printf("load: writes (logins and posts) ms p50 %.2f, p90 %.2f, p99 %.2f\n", Percentile(writes, 0.5),
                Percentile(writes, 0.9), Percentile(writes, 0.99));
    for (const auto& [kind, count] : results.errorKinds) std::printf("load: %ld errors: %s\n", count, kind.c_str());
    if (slow + oversized > 0)
        std::printf("load: %d slow and %d oversized clients: %ld connections, the longest held %.1f s\n", slow, oversized,
                    hostile.connections.load(), hostile.longestSeconds);
    return results.errors.load() == 0 ? 0 : 1;
}
