// durvant-server: the game's social back end (SQLite by default; PostgreSQL for several processes).
//   durvant-server [--host 127.0.0.1] [--port 8787] [--db durvant-server.sqlite | postgresql://...]
//                  [--api-key KEY] [--hmac-key KEY] [--social-users FILE] [--max-score N]
//                  [--board-max-score BOARD=N]... [--request-seconds N] [--connections-per-address N]
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "BackendApi.h"
#include "BackendServer.h"
#include "SqliteStore.h"

namespace {

// A signal handler gets nothing but the signal number, so it reaches the server through this
// pointer, set once the port is bound and cleared when Listen returns.
BackendServer* running = nullptr;

void StopOnSignal(int) {
    if (running) running->Stop();
}

// Goes to stdout for --help and to stderr after a bad argument. The defaults for host, port and db
// repeat the initial values in main by hand, so change both together.
const char* kUsage =
    "usage: durvant-server [--host HOST] [--port PORT] [--db FILE] [--api-key KEY] [--hmac-key KEY]\n"
    "                      [--social-users FILE] [--max-score N] [--board-max-score BOARD=N]...\n"
    "                      [--request-seconds N] [--connections-per-address N]\n"
    "  --host      address to listen on (default 127.0.0.1)\n"
    "  --port      port to listen on (default 8787; 0 picks a free one)\n"
    "  --db        SQLite file of the players, scores, values and mailboxes (default durvant-server.sqlite),\n"
    "              or a PostgreSQL database (postgresql://... or \"host=... dbname=...\"; a password comes\n"
    "              from PGPASSWORD or ~/.pgpass), which several server processes may share\n"
    "  --api-key   the key the game sends with each login (default: the game's own default)\n"
    "  --hmac-key  the key the game signs scores with (default: the game's own default)\n"
    "  --social-users  JSON of the social network's users ({\"id\", \"token\", \"friends\": [{\"id\"}]}, or a\n"
    "              list of them): their logins link to those ids, and friends play together (default: none)\n"
    "  --max-score the highest plausible score of a board (default 5000000); one above it is held out\n"
    "              of the boards and logged\n"
    "  --board-max-score  the same for one board, such as leaderboard_eu=2000000 (may be repeated)\n"
    "  --request-seconds  the time a request has to arrive whole, header and body (default 10); a\n"
    "              slower one is answered 408 and its connection closed\n"
    "  --connections-per-address  connections one address may hold open (default 32); more are\n"
    "              answered 503 and logged\n"
    "  The keys can also come from DURVANT_API_KEY and DURVANT_HMAC_KEY.\n";

// A whole number of at least 0, or -1.
long long Count(const std::string& text) {
    // strtoll leaves end at the first character it could not use: "12x" stops at the x and gives
    // -1, "12" stops at the terminator and gives 12. Empty text also stops at the terminator, with
    // 0, hence its own test.
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    return text.empty() || *end != '\0' || number < 0 ? -1 : number;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 8787;
    std::string db = "durvant-server.sqlite";
    std::string socialUsers;
    BackendApi::Settings settings;
    BackendServer::Options network;
    // Has to come before BackendStore::Open, and so runs before the arguments tell whether SQLite
    // is used at all.
    SqliteStore::TuneProcess();
    // Read before the arguments, so that --api-key and --hmac-key win over the environment.
    if (const char* key = std::getenv("DURVANT_API_KEY")) settings.apiKey = key;
    if (const char* key = std::getenv("DURVANT_HMAC_KEY")) settings.hmacKey = key;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Past --help, an option is always followed by a value, so a last word standing alone ends
        // here, even an unknown one.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n%s", argv[i], kUsage);
            return 2;
        }
        // Moves i onto the value, whatever it looks like: "--db --port" takes "--port" as the
        // store's name.
        const std::string value = argv[++i];
        // The numeric limits test their value within the condition, so "--max-score abc" matches
        // no branch and ends in the error below. Score limits may be 0, while the seconds and the
        // connections must be above 0. A board's limit is split at the last '=': "a=b=5" sets 5
        // for board "a=b".
        if (arg == "--host") host = value;
        else if (arg == "--port") port = std::atoi(value.c_str());
        else if (arg == "--db") db = value;
        else if (arg == "--api-key") settings.apiKey = value;
        else if (arg == "--hmac-key") settings.hmacKey = value;
        else if (arg == "--social-users") socialUsers = value;
        else if (arg == "--max-score" && Count(value) >= 0) settings.maxPlausibleScore = Count(value);
        else if (const auto equals = value.rfind('='); arg == "--board-max-score" && equals != std::string::npos &&
                                                       Count(value.substr(equals + 1)) >= 0)
            settings.maxPlausibleScoreByBoard[value.substr(0, equals)] = Count(value.substr(equals + 1));
        else if (arg == "--request-seconds" && Count(value) > 0) network.request = std::chrono::seconds(Count(value));
        else if (arg == "--connections-per-address" && Count(value) > 0)
            network.connectionsPerAddress = static_cast<std::size_t>(Count(value));
        else {
            // i already stands on the value, so the option's name is one back.
            std::fprintf(stderr, "unknown argument or value %s %s\n%s", argv[i - 1], value.c_str(), kUsage);
            return 2;
        }
    }
    try {
        if (!socialUsers.empty())
            settings.socialNetwork = std::make_shared<const SocialDirectory>(SocialDirectory::Load(socialUsers));
        // Flushed line by line, since stdout to a file or pipe is otherwise buffered and the log
        // would lag behind.
        const auto log = [](const std::string& line) {
            std::printf("durvant-server: %s\n", line.c_str());
            std::fflush(stdout);
        };
        settings.log = log;
        network.log = log;
        // The API is built on the store and the server on the API. Keep this order: locals are
        // destroyed in reverse, so the server goes first and the store last.
        const std::unique_ptr<BackendStore> store = BackendStore::Open(db, log);
        BackendApi api(*store, settings);
        BackendServer server(api, network);
        // Returns the port really bound, or 0 on failure. With --port 0 it differs from port,
        // which is why the line printed below uses bound.
        const int bound = server.Bind(host, port);
        if (bound == 0) {
            std::fprintf(stderr, "durvant-server: cannot listen on %s:%d\n", host.c_str(), port);
            return 1;
        }
        // Set before the handlers are installed, so the first signal they catch already finds the
        // server.
        running = &server;
        std::signal(SIGINT, StopOnSignal);
        std::signal(SIGTERM, StopOnSignal);
        // A connection text may hold a password: it is not shown.
        const std::string shown = BackendStore::IsPostgresLocation(db) ? "PostgreSQL" : db;
        std::printf("durvant-server: listening on http://%s:%d (store %s)\n", host.c_str(), bound, shown.c_str());
        std::fflush(stdout);
        server.Listen();
        // Cleared while the server still exists; a later signal then finds null instead of a
        // server destroyed at the end of this block.
        running = nullptr;
    } catch (const std::exception& error) {
        // Failures in loading the social users, opening the store or serving that throw end here
        // with exit code 1, as a failed bind does; bad arguments give 2.
        std::fprintf(stderr, "durvant-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
