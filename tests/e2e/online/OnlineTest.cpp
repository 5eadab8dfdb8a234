// Two players on one machine: the real program twice at once, each with a data folder of its
// own, against one durvant-server on 127.0.0.1 with its database in a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProgramOutput.h"

extern char** environ;

namespace {

using e2e::EachFields;
using e2e::Fields;
using e2e::Output;
using e2e::Unquoted;

std::filesystem::path FreshDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(DURVANT_WORK_DIR) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The game headless with the arguments, its data in `data`; stdout is read, stderr kept in `log`.
FILE* StartProgram(const std::string& arguments, const std::filesystem::path& data, const std::filesystem::path& log) {
    const std::string command = std::string("\"") + DURVANT_APP + "\" --headless " + arguments + " --data-dir \"" +
                                data.string() + "\" 2>\"" + log.string() + "\"";
    return popen(command.c_str(), "r");
}

// durvant-server on a free port of 127.0.0.1; its output goes to `log`, whose first line names
// the address. Stopped by SIGTERM, as a player would stop it.
class Server {
public:
    Server(const std::filesystem::path& database, const std::filesystem::path& users, const std::filesystem::path& log) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const std::string db = database.string(), socialUsers = users.string();
        const char* argv[] = {DURVANT_SERVER, "--host", "127.0.0.1", "--port", "0", "--db", db.c_str(),
                              "--social-users", socialUsers.c_str(), nullptr};
        const int spawned = posix_spawn(&pid_, DURVANT_SERVER, &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid_ = -1;
            return;
        }
        // The address, once the server has written it.
        static const std::regex listening(R"(listening on (http://127\.0\.0\.1:\d+))");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (url.empty() && std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            const std::string written = text.str();
            if (std::smatch found; std::regex_search(written, found, listening)) url = found[1];
            else usleep(20'000);
        }
    }
    ~Server() { Stop(); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // 0 when it stopped cleanly.
    int Stop() {
        if (pid_ <= 0) return exitCode_;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }

    std::string url;

private:
    pid_t pid_ = -1;
    int exitCode_ = -1;
};

// Ann (social-network id 100) and Bob (200) are friends.
void ScriptPlayer(const std::filesystem::path& data, const std::string& id, const std::string& name,
                  const std::string& friendId, const std::string& friendName) {
    std::ofstream(data / "local_social_network.json")
        << R"({"id": ")" << id << R"(", "name": ")" << name << R"(", "token": "t-)" << id
        << R"(", "loggedIn": true, "friends": [{"id": ")" << friendId << R"(", "name": ")" << friendName << R"("}]})";
}

struct Player {
    std::string id, name;
    Output output;
    std::multiset<std::pair<std::string, long long>> posted;  // board, distance
    std::map<std::string, long long> best;                    // location: best posted
    std::map<std::string, std::string> rows;                  // location: the last rows shown
};

Player Read(Output output) {
    Player player;
    const auto online = Fields(output.text, "online: id=");
    player.id = online.count("id") ? online.at("id") : "";
    player.name = online.count("name") ? Unquoted(online.at("name")) : "";
    for (const auto& posted : EachFields(output.text, "posted:")) {
        const std::string board = posted.at("leaderboard");
        const long long score = std::stoll(posted.at("score"));
        player.posted.insert({board, score});
        const std::string location = board.substr(board.size() - 2);
        player.best[location] = std::max(player.best[location], score);
    }
    for (const auto& rankings : EachFields(output.text, "rankings:"))
        player.rows[rankings.at("location")] = Unquoted(rankings.at("rows"));
    player.output = std::move(output);
    return player;
}

// True when the rows ("name:meters|...") hold the player's row with that distance.
bool ShowsRow(const std::string& rows, const Player& player, long long meters) {
    std::istringstream each(rows);
    for (std::string row; std::getline(each, row, '|');) {
        const std::size_t colon = row.rfind(':');
        if (colon == std::string::npos) continue;
        std::string digits;
        for (char c : row.substr(colon + 1))
            if (c >= '0' && c <= '9') digits += c;
        if (!digits.empty() && player.name.starts_with(row.substr(0, colon)) && std::stoll(digits) == meters) return true;
    }
    return false;
}

// Each player's login, posted scores and boards as the server's database holds them.
struct Stored {
    int guests = 0, networkPlayers = 0;
    std::map<std::string, std::multiset<std::pair<std::string, long long>>> scores;  // user: board, score
};

Stored ReadDatabase(const std::filesystem::path& file) {
    Stored stored;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file;
        sqlite3_close(db);
        return stored;
    }
    auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
        sqlite3_finalize(statement);
    };
    auto text = [](sqlite3_stmt* statement, int column) {
        const unsigned char* value = sqlite3_column_text(statement, column);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    each("SELECT social_key IS NULL FROM users", [&](sqlite3_stmt* row) {
        (sqlite3_column_int(row, 0) ? stored.guests : stored.networkPlayers) += 1;
    });
    each("SELECT user_id, leaderboard, score FROM scores", [&](sqlite3_stmt* row) {
        stored.scores[text(row, 0)].insert({text(row, 1), sqlite3_column_int64(row, 2)});
    });
    sqlite3_close(db);
    return stored;
}

// Both log in (as guests, then with the social network); Ann races in Europe and New York, Bob
// in the USA and Asia, each posting their distances; each one's rankings show the other's best of
// the other's locations, each gives the other a fuel gift from the friends popup and accepts the
// one that came; the database holds exactly the distances posted.
TEST(OnlineOnOneMachine, TwoPlayersSeeEachOthersScoresAndExchangeAFuelGift) {
    const std::filesystem::path work = FreshDir("two-players");
    const std::filesystem::path ann = work / "ann", bob = work / "bob";
    std::filesystem::create_directories(ann);
    std::filesystem::create_directories(bob);
    ScriptPlayer(ann, "100", "Ann", "200", "Bob");
    ScriptPlayer(bob, "200", "Bob", "100", "Ann");
    const std::filesystem::path users = work / "social-users.json";
    std::ofstream(users) << R"([{"id": "100", "token": "t-100", "friends": [{"id": "200"}]},
                               {"id": "200", "token": "t-200", "friends": [{"id": "100"}]}])";
    const std::filesystem::path database = work / "server.sqlite";

    Server server(database, users, work / "server.log");
    ASSERT_FALSE(server.url.empty()) << "the server did not start";
    const std::string arguments = "--autoplay --skip-tutorial --runs 2 " DURVANT_ONLINE_RACE_ARGUMENTS
                                  " --online-seconds 90 --backend-url " + server.url;
    FILE* annProgram = StartProgram(arguments + " --location eu,ny --seed 3", ann, work / "ann.log");
    FILE* bobProgram = StartProgram(arguments + " --location us,as --seed 4", bob, work / "bob.log");
    const Player a = Read(e2e::FinishProgram(annProgram));
    const Player b = Read(e2e::FinishProgram(bobProgram));
    EXPECT_EQ(server.Stop(), 0);

    for (const Player* player : {&a, &b}) {
        SCOPED_TRACE(player->name);
        ASSERT_EQ(player->output.exitCode, 0) << player->output.text;
        EXPECT_NE(player->output.text.find(", 0 error lines"), std::string::npos) << player->output.text;
        EXPECT_NE(player->output.text.find("login=Facebook"), std::string::npos) << player->output.text;
        ASSERT_EQ(player->best.size(), 2u) << "a distance posted in each location driven\n" << player->output.text;
    }
    ASSERT_NE(a.id, b.id);

    const Stored stored = ReadDatabase(database);
    EXPECT_EQ(stored.guests, 2);  // each one's guest login at start-up
    EXPECT_EQ(stored.networkPlayers, 2);
    EXPECT_EQ(stored.scores.size(), 2u);
    EXPECT_EQ(stored.scores.count(a.id) ? stored.scores.at(a.id) : decltype(a.posted){}, a.posted);
    EXPECT_EQ(stored.scores.count(b.id) ? stored.scores.at(b.id) : decltype(b.posted){}, b.posted);

    for (const auto& [viewer, other] : {std::pair{&a, &b}, std::pair{&b, &a}})
        for (const auto& [location, best] : other->best) {
            ASSERT_TRUE(viewer->rows.count(location)) << viewer->name << " read no board of " << location;
            EXPECT_TRUE(ShowsRow(viewer->rows.at(location), *other, best))
                << viewer->name << "'s " << location << " board: " << viewer->rows.at(location) << "; "
                << other->name << "'s best " << best;
        }

    // A gift each way: sent from the friends popup (or sent back from the gift popup), taken with
    // one more fuel unit.
    for (const Player* player : {&a, &b}) {
        SCOPED_TRACE(player->name);
        const auto summary = Fields(player->output.text, "online: rivals=");
        EXPECT_EQ(summary.at("met"), "1") << player->output.text;
        EXPECT_GE(std::stoi(summary.at("gifts_sent")), 1);
        const auto taken = Fields(player->output.text, "gift: taken");
        ASSERT_FALSE(taken.empty()) << player->output.text;
        EXPECT_EQ(std::stoi(taken.at("fuel")), std::stoi(taken.at("fuel_before")) + 1);
    }
}

// A long headless career per location against the server, the locations at once (minutes of
// game time, locations and the races' length from DURVANT_SOAK_MINUTES, DURVANT_SOAK_LOCATIONS and
// DURVANT_SOAK_RACE_SECONDS, else the suite's short version of short races): no error line, memory, the engine's objects and the pools bounded after the
// first run, and the server's board of each location holding exactly the distances its career
// posted.
constexpr std::size_t kRunsToTellGrowth = 4;

TEST(OnlineSoak, LongCareersKeepTheirFootprintAndTheServerHoldsEveryPostedScore) {
    const char* minutesSetting = std::getenv("DURVANT_SOAK_MINUTES");
    const char* locationsSetting = std::getenv("DURVANT_SOAK_LOCATIONS");
    const char* raceSetting = std::getenv("DURVANT_SOAK_RACE_SECONDS");  // empty: whole races
    const std::string minutes = minutesSetting ? minutesSetting : DURVANT_SOAK_MINUTES;
    const std::string raceSeconds = raceSetting ? raceSetting : DURVANT_SOAK_RACE_SECONDS;
    std::vector<std::string> locations;
    std::istringstream names(locationsSetting ? locationsSetting : "eu ny us as");
    for (std::string name; names >> name;) locations.push_back(name);
    ASSERT_FALSE(locations.empty());

    const std::filesystem::path work = FreshDir("soak-" + minutes + "min");
    const std::filesystem::path users = work / "no-social-users.json";
    std::ofstream(users) << "[]";
    const std::filesystem::path database = work / "server.sqlite";
    Server server(database, users, work / "server.log");
    ASSERT_FALSE(server.url.empty()) << "the server did not start";
    std::vector<FILE*> programs;
    for (std::size_t i = 0; i < locations.size(); ++i) {
        const std::filesystem::path data = work / locations[i];
        std::filesystem::create_directories(data);
        std::string arguments = "--autoplay --autoplay-skill good --skip-tutorial --location " + locations[i] + " --minutes " + minutes;
        if (!raceSeconds.empty()) arguments += " --race-seconds " + raceSeconds;
        arguments += " --seed " + std::to_string(11 + i) + " --backend-url " + server.url;
        programs.push_back(StartProgram(arguments, data, work / (locations[i] + ".log")));
    }
    std::vector<Output> outputs;
    for (FILE* program : programs) outputs.push_back(e2e::FinishProgram(program));
    EXPECT_EQ(server.Stop(), 0);
    const Stored stored = ReadDatabase(database);

    for (std::size_t i = 0; i < locations.size(); ++i) {
        const std::string& location = locations[i];
        const Output& output = outputs[i];
        SCOPED_TRACE(location);
        EXPECT_EQ(output.exitCode, 0) << output.text;
        EXPECT_NE(output.text.find(", 0 error lines"), std::string::npos) << output.text;
        const auto soak = Fields(output.text, "soak:");
        ASSERT_FALSE(soak.empty()) << output.text;
        std::printf("%s: %zu runs; soak: peak_rss_mb=%s first_rss_mb=%s last_rss_mb=%s second_quarter_rss_mb=%s "
                    "last_quarter_rss_mb=%s first_objects=%s last_objects=%s most_objects=%s first_pooled=%s "
                    "largest_pooled=%s pools=%s\n",
                    location.c_str(), EachFields(output.text, "run:").size(), soak.at("peak_rss_mb").c_str(),
                    soak.at("first_rss_mb").c_str(), soak.at("last_rss_mb").c_str(),
                    soak.at("second_quarter_rss_mb").c_str(), soak.at("last_quarter_rss_mb").c_str(),
                    soak.at("first_objects").c_str(),
                    soak.at("last_objects").c_str(), soak.at("most_objects").c_str(), soak.at("first_pooled").c_str(),
                    soak.at("largest_pooled").c_str(), soak.at("pools").c_str());
        // Bounded: what the first run left grows by little over the career, and a career long
        // enough to tell (a run a quarter) holds its memory from its second quarter to its last.
        EXPECT_LT(std::stod(soak.at("last_rss_mb")), std::stod(soak.at("first_rss_mb")) + 64);
        if (EachFields(output.text, "run:").size() >= kRunsToTellGrowth)
            EXPECT_LE(std::stod(soak.at("last_quarter_rss_mb")), std::stod(soak.at("second_quarter_rss_mb")) * 1.05);
        EXPECT_LE(std::stoul(soak.at("most_objects")), std::stoul(soak.at("first_objects")) * 5 / 4 + 200);
        EXPECT_LE(std::stoi(soak.at("largest_pooled")), std::stoi(soak.at("first_pooled")) * 2 + 100);

        std::multiset<std::pair<std::string, long long>> posted;
        for (const auto& line : EachFields(output.text, "posted:"))
            posted.insert({line.at("leaderboard"), std::stoll(line.at("score"))});
        EXPECT_FALSE(posted.empty()) << output.text;
        std::multiset<std::pair<std::string, long long>> held;
        for (const auto& [user, scores] : stored.scores)
            for (const auto& score : scores)
                if (score.first == "leaderboard_" + location) held.insert(score);
        EXPECT_EQ(held, posted);
        std::printf("%s: %zu distances posted, %zu on the server's board\n", location.c_str(), posted.size(), held.size());
    }
}

}  // namespace
