#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include "ProgramOutput.h"

namespace {

using e2e::EachFields;
using e2e::Fields;
using e2e::FinishProgram;
using e2e::Number;
using e2e::Output;

constexpr const char* kSeed = "7";
constexpr const char* kLocationSeed = "10";  // the one-run-per-location plays
// The races' length: shorter in the sanitizer build.
const std::string kRace = std::string(" ") + DURVANT_RACE_ARGUMENTS + " ";

// Starts the program with the arguments, its data in `data`; stdout is kept, stderr dropped.
// With killAfter, the program is killed (SIGKILL) after that many seconds.
FILE* StartProgram(const std::string& arguments, const std::filesystem::path& data, std::optional<int> killAfter = {}) {
    std::string command = std::string("\"") + DURVANT_APP + "\" --headless " + arguments + " --data-dir \"" +
                          data.string() + "\" 2>/dev/null";
    if (killAfter) command = "timeout -s KILL " + std::to_string(*killAfter) + " " + command;
    return popen(command.c_str(), "r");
}

Output RunProgram(const std::string& arguments, const std::filesystem::path& data, std::optional<int> killAfter = {}) {
    return FinishProgram(StartProgram(arguments, data, killAfter));
}

std::filesystem::path FreshDataDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(DURVANT_WORK_DIR) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class AutoplayRun : public testing::TestWithParam<std::string> {};

// Race started, a checkpoint passed, coins gained, the time ran out, the save-me popup shown and
// the start page reached again; the profile keeps the run's coins and its distance as the best.
TEST_P(AutoplayRun, PlaysARunThroughTheLoopAndTheProfileKeepsItsCoinsAndBest) {
    const std::string location = GetParam();
    const auto data = FreshDataDir("run-" + location);
    const Output output =
        RunProgram("--autoplay --skip-tutorial" + kRace + "--seed " + kLocationSeed + " --runs 1 --location " + location, data);
    ASSERT_EQ(output.exitCode, 0) << output.text;

    const auto run = Fields(output.text, "run:");
    ASSERT_FALSE(run.empty()) << output.text;
    EXPECT_EQ(run.at("location"), location);
    EXPECT_EQ(run.at("milestones"), "RC$TSP") << output.text;
    EXPECT_EQ(run.at("reason"), "\"time out, save-me declined\"");
    EXPECT_GT(Number(run, "distance"), 0);
    EXPECT_GT(Number(run, "checkpoints"), 0);

    const auto before = Fields(output.text, "profile before:");
    const auto after = Fields(output.text, "profile after:");
    ASSERT_FALSE(before.empty() || after.empty()) << output.text;
    // A level-up at the run's end may add its reward's coins on top; the garage's upgrades cost some.
    EXPECT_GE(Number(after, "coins"), Number(before, "coins") + Number(run, "coins") - Number(run, "spent"));
    EXPECT_EQ(Number(before, "best_" + location), 0);
    EXPECT_EQ(Number(after, "best_" + location), Number(run, "distance"));

    EXPECT_NE(output.text.find(", 0 error lines"), std::string::npos) << output.text;
}

INSTANTIATE_TEST_SUITE_P(EachLocation, AutoplayRun, testing::Values("eu", "ny", "us", "as"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A run is stored; later sessions are killed at boot and in the middle of their play; the next
// start finds the stored coins and best distance, and those of every run the killed session
// reported finished.
TEST(AutoplayKill, KillingTheProgramLosesNothingTheProfileHadStored) {
    const auto data = FreshDataDir("kill");
    const Output first = RunProgram("--autoplay --skip-tutorial" + kRace + "--seed " + kSeed + " --runs 1 --location eu", data);
    ASSERT_EQ(first.exitCode, 0) << first.text;
    auto stored = Fields(first.text, "profile after:");
    ASSERT_GT(Number(stored, "best_eu"), 0) << first.text;
    int coins = Number(stored, "coins"), best = Number(stored, "best_eu");

    for (int seconds : {1, 6}) {  // at boot, in the play
        const Output killed = RunProgram("--autoplay --skip-tutorial --minutes 600 --location eu", data, seconds);
        EXPECT_EQ(killed.exitCode, 128 + 9) << "the program was still to be killed after " << seconds << " s";
        // The coins of the last run or purchase reported: each is stored before its line.
        std::istringstream lines(killed.text);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("purchase:", 0) == 0) coins = Number(Fields(line, "purchase:"), "profile_coins");
            if (line.rfind("run:", 0) != 0) continue;
            const auto run = Fields(line, "run:");
            coins = Number(run, "profile_coins");
            best = std::max(best, Number(run, "distance"));
        }
        // A boot and a few frames are enough to read the profile as stored.
        const Output next = RunProgram("--autoplay --skip-tutorial --runs 1 --location eu --frames 400", data);
        const auto found = Fields(next.text, "profile before:");
        ASSERT_FALSE(found.empty()) << next.text;
        EXPECT_GE(Number(found, "coins"), coins) << "after a kill at " << seconds << " s";
        EXPECT_GE(Number(found, "best_eu"), best) << "after a kill at " << seconds << " s";
        coins = Number(found, "coins");
        best = Number(found, "best_eu");
    }
}

// Every line of the output but those about memory and real time, which no replay repeats.
std::string ReplayedLines(const std::string& text) {
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("resident") == std::string::npos && !line.starts_with("soak:")) kept += line + "\n";  // memory differs
    return kept;
}

// A headless self-played run is a replay of its seed: the same seed on fresh data gives the same
// runs, to the metre and the coin, and the same profile read back from the store.
TEST(AutoplayReplay, TheSameSeedOnFreshDataGivesTheSameLines) {
    const std::string arguments = "--autoplay" + kRace + "--seed 11 --runs 1 --location us";
    FILE* first = StartProgram(arguments, FreshDataDir("replay-1"));  // both play at once
    FILE* second = StartProgram(arguments, FreshDataDir("replay-2"));
    const Output outputs[] = {FinishProgram(first), FinishProgram(second)};
    for (const Output& output : outputs) {
        ASSERT_EQ(output.exitCode, 0) << output.text;
        ASSERT_FALSE(Fields(output.text, "run:").empty()) << output.text;
        ASSERT_FALSE(Fields(output.text, "profile after:").empty()) << output.text;
    }
    EXPECT_EQ(ReplayedLines(outputs[1].text), ReplayedLines(outputs[0].text));
}

// A new profile's first run is the tutorial: its five popups answered, then the real race to the
// time-out, the save-me offer and the reward page; the second run is an ordinary one.
TEST(AutoplayTutorial, ANewProfilePlaysTheTutorialToItsEndAndThenAnOrdinaryRun) {
    const auto data = FreshDataDir("tutorial");
    const Output output = RunProgram("--autoplay" + kRace + "--seed " + kSeed + " --runs 2 --location eu", data);
    ASSERT_EQ(output.exitCode, 0) << output.text;
    const auto runs = EachFields(output.text, "run:");
    ASSERT_EQ(runs.size(), 2u) << output.text;

    const auto& first = runs[0];
    EXPECT_EQ(first.at("location"), "eu");
    EXPECT_EQ(Number(first, "tutorial_popups"), 5) << output.text;
    EXPECT_EQ(Number(first, "tutorial_finished"), 1);
    EXPECT_EQ(first.at("milestones").substr(3), "TSP") << output.text;  // time out, save-me, reward and start page
    EXPECT_EQ(first.at("reason"), "\"time out, save-me declined\"");

    const auto& second = runs[1];
    EXPECT_EQ(Number(second, "tutorial_popups"), 0);
    EXPECT_EQ(second.at("milestones"), "RC$TSP") << output.text;

    EXPECT_EQ(Number(Fields(output.text, "profile before:"), "tutorial"), 1);
    EXPECT_EQ(Number(Fields(output.text, "profile after:"), "tutorial"), 0);
    EXPECT_NE(output.text.find(", 0 error lines"), std::string::npos) << output.text;
}

// ---- The career

constexpr const char* kCareerRace = " --race-seconds 20 ";

// The lines that start with one of the prefixes, in order, each with its prefix and fields.
std::vector<std::pair<std::string, std::map<std::string, std::string>>> Lines(const std::string& text,
                                                                              std::initializer_list<const char*> prefixes) {
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        for (const char* prefix : prefixes)
            if (line.rfind(prefix, 0) == 0) found.emplace_back(prefix, Fields(line, prefix));
    return found;
}

// A new profile's career from one seed in one boot, driven well: the tutorial, then each run
// through the garage and the booster shop, a fuel unit spent per run, Play refused at an empty tank and the
// refill awaited, boosters bought, a mission passed and replaced, the wheel spun. A second start
// finds the profile as the first left it. The Release suite plays twenty longer races, whose
// rewards also bring a level-up and an upgrade bought.
TEST(AutoplayCareer, ACareerReachesItsMilestonesAndARestartFindsTheProfileAsLeft) {
    const auto data = FreshDataDir("career");
    const Output output = RunProgram(std::string("--autoplay --autoplay-skill good --seed 1 ") + DURVANT_CAREER_ARGUMENTS, data);
    ASSERT_EQ(output.exitCode, 0) << output.text;
    const auto runs = EachFields(output.text, "run:");
    ASSERT_EQ(static_cast<int>(runs.size()), DURVANT_CAREER_RUNS) << output.text;

    EXPECT_EQ(Number(runs[0], "tutorial_finished"), 1) << output.text;
    bool spentOne = false;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const auto& run = runs[i];
        const auto& before = runs[i - 1];
        EXPECT_NE(run.at("pages").find("GaragePage>InAppPage>IngamePage>RewardPage"), std::string::npos)
            << "run " << i + 1 << ": " << run.at("pages");
        EXPECT_EQ(run.at("reason"), "\"time out, save-me declined\"") << "run " << i + 1;
        // One unit a run, never more (a level-up's reward or a refill may add some).
        EXPECT_GE(Number(run, "fuel"), Number(before, "fuel") - 1) << "run " << i + 1;
        spentOne = spentOne || Number(run, "fuel") == Number(before, "fuel") - 1;
        // A mission passed makes way for another.
        if (Number(before, "mission_passed") == 1) EXPECT_NE(run.at("mission"), before.at("mission")) << "run " << i + 1;
        EXPECT_GE(Number(run, "level"), Number(before, "level"));
    }
    EXPECT_TRUE(spentOne) << output.text;

    const auto balance = Fields(output.text, "balance:");
    ASSERT_FALSE(balance.empty()) << output.text;
    EXPECT_GT(Number(balance, "fuel_refused"), 0) << output.text;
    // An empty tank is refused; the first time a new player gets the first-fuel gift, later they wait.
    const auto popups = Fields(output.text, "popups:");
    EXPECT_TRUE(Number(balance, "fuel_waits") > 0 || popups.count("FuelGiftPopup") > 0) << output.text;
    EXPECT_GT(Number(balance, "boosters"), 0) << output.text;
    EXPECT_GT(Number(balance, "missions_passed"), 0) << output.text;
    EXPECT_GT(Number(balance, "spins"), 0) << output.text;
    if (DURVANT_CAREER_LONG) {
        EXPECT_GT(Number(balance, "level_ups"), 0) << output.text;
        EXPECT_GT(Number(balance, "upgrades"), 0) << output.text;
    }
    EXPECT_NE(output.text.find(", 0 error lines"), std::string::npos) << output.text;

    const auto left = Fields(output.text, "profile after:");
    const Output restart = RunProgram("--autoplay --runs 1 --frames 120", data);
    EXPECT_EQ(Fields(restart.text, "profile before:"), left) << restart.text;
}

// The experience of the levels below `level` and of `experience` in it, by the profile's thresholds.
int ExperienceInAll(int level, int experience) {
    for (int below = 1; below < level; ++below) experience += below == 1 ? 5000 : 10000 + 2000 * (below - 2);
    return experience;
}

// A new player's short career from one seed in one boot: the report at its end agrees with the
// run lines and the stored profile, a passed mission pays more than its run's distance would
// have, and the new player's runs are short.
TEST(AutoplayReport, TheFirstHourReportAgreesWithTheRunsAndTheProfile) {
    const auto data = FreshDataDir("report");
    const Output output = RunProgram(std::string("--autoplay --seed 5 --minutes ") + DURVANT_REPORT_MINUTES, data);
    ASSERT_EQ(output.exitCode, 0) << output.text;
    const auto runs = EachFields(output.text, "run:");
    const auto report = Fields(output.text, "report:");
    ASSERT_GE(runs.size(), 2u) << output.text;
    ASSERT_FALSE(report.empty()) << output.text;
    const auto before = Fields(output.text, "profile before:");
    const auto after = Fields(output.text, "profile after:");

    EXPECT_EQ(Number(report, "runs"), static_cast<int>(runs.size()));
    EXPECT_EQ(Number(report, "level_start"), Number(before, "level"));
    EXPECT_EQ(Number(report, "level_end"), Number(after, "level"));
    EXPECT_EQ(Number(report, "level_ups"), Number(after, "level") - Number(before, "level"));
    const auto balance = Fields(output.text, "balance:");
    EXPECT_EQ(Fields(output.text, "report_coins:").at("earned_per_run"), balance.at("coins_earned_per_run"));
    EXPECT_EQ(Fields(output.text, "report_fuel:").at("waits"), balance.at("fuel_waits"));

    // The first run after which the profile held more upgrades, more cars (the tutorial's run buys
    // nothing); the missions' experience.
    int firstUpgrade = 0, firstCar = 0, passed = 0, gainedInAll = 0, distanceExperience = 0, taken = 0;
    int upgrades = Number(runs[0], "upgrades"), cars = Number(runs[0], "cars");
    int experience = ExperienceInAll(Number(before, "level"), Number(before, "experience"));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& run = runs[i];
        const int number = static_cast<int>(i) + 1;
        if (i > 0 && firstUpgrade == 0 && Number(run, "upgrades") > upgrades) firstUpgrade = number;
        if (i > 0 && firstCar == 0 && Number(run, "cars") > cars) firstCar = number;
        upgrades = Number(run, "upgrades");
        cars = Number(run, "cars");
        const int now = ExperienceInAll(Number(run, "level"), Number(run, "experience"));
        if (Number(run, "mission_passed") == 1) {
            ++passed;
            gainedInAll += now - experience;
            distanceExperience += Number(run, "distance") / 10;
        }
        experience = now;
        taken += Number(run, "save_mes_taken");
    }
    const auto firsts = Fields(output.text, "report_firsts:");
    EXPECT_EQ(Number(firsts, "upgrade"), firstUpgrade) << output.text;
    EXPECT_EQ(Number(firsts, "car"), firstCar) << output.text;
    const auto missions = Fields(output.text, "report_missions:");
    EXPECT_EQ(Number(missions, "passed"), passed);
    EXPECT_EQ(Number(missions, "experience"), gainedInAll);
    EXPECT_EQ(Number(missions, "distance_experience"), distanceExperience);
    EXPECT_EQ(Number(missions, "paying_more"), passed) << output.text;
    const auto saveMes = Fields(output.text, "report_save_mes:");
    EXPECT_EQ(Number(saveMes, "offered"), static_cast<int>(EachFields(output.text, "save-me: offered").size()));
    EXPECT_EQ(Number(saveMes, "taken"), taken);

    // A new player's first ordinary race lasts minutes, not the good driver's quarter hours.
    EXPECT_LT(Number(runs[1], "race_seconds"), 4 * 60) << output.text;
    EXPECT_NE(output.text.find(", 0 error lines"), std::string::npos) << output.text;
}

// A program started with its output read line by line, killed (SIGKILL) on demand.
class KillableProgram {
public:
    KillableProgram(const std::string& arguments, const std::filesystem::path& data) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        const std::string command = std::string("exec \"") + DURVANT_APP + "\" --headless " + arguments +
                                    " --data-dir \"" + data.string() + "\" 2>/dev/null";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        if (posix_spawn(&pid_, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        out_ = pipeEnds[0];
    }
    ~KillableProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    KillableProgram(const KillableProgram&) = delete;
    KillableProgram& operator=(const KillableProgram&) = delete;

    // Reads on until a line starts with `prefix` (true) or the program ends or the time is up.
    bool ReadUntil(const std::string& prefix, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            for (std::size_t newline; (newline = pending_.find('\n')) != std::string::npos;) {
                const std::string line = pending_.substr(0, newline + 1);
                pending_.erase(0, newline + 1);
                text_ += line;
                if (line.rfind(prefix, 0) == 0) return true;
            }
            pollfd ready{out_, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t got = read(out_, buffer, sizeof buffer);
            if (got <= 0) return false;
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
        return false;
    }
    // Kills it; its exit status.
    int Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }
    const std::string& Text() const { return text_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_, text_;
};

// A career killed on the reward page, at a booster's purchase and on the garage page after a run,
// each a random few milliseconds after the moment: the next start finds every purchase and level
// reported before the kill, no coins charged twice, and no less fuel than a Play could have spent
// since.
TEST(AutoplayKill, KillingTheCareerAtItsPurchasesAndRewardsLosesNothingAndChargesNothingTwice) {
    const auto data = FreshDataDir("career-kill");
    std::mt19937 random(3);
    std::uniform_int_distribution<int> delayMs(0, 40);
    int session = 0;
    for (const char* moment : {"page: RewardPage", "purchase: kind=booster", "page: GaragePage"}) {
        const std::string seed = std::to_string(20 + session++);
        KillableProgram program("--autoplay --skip-tutorial" + std::string(kCareerRace) + "--seed " + seed + " --runs 1000", data);
        ASSERT_TRUE(program.ReadUntil(moment, std::chrono::seconds(240))) << moment << "\n" << program.Text();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        EXPECT_EQ(program.Kill(), 128 + 9);
        // The profile as the session found it, then as each run and purchase left it.
        const auto reported = Lines(program.Text(), {"profile before:", "run:", "purchase:"});
        ASSERT_FALSE(reported.empty()) << program.Text();
        const auto& last = reported.back().second;
        const int lastCoins = Number(last, last.contains("profile_coins") ? "profile_coins" : "coins");

        const Output next = RunProgram("--autoplay --skip-tutorial --runs 1 --frames 120", data);
        const auto found = Fields(next.text, "profile before:");
        ASSERT_FALSE(found.empty()) << next.text;
        const std::string at = std::string("killed after \"") + moment + "\"\n" + program.Text();
        EXPECT_GE(Number(found, "level"), Number(last, "level")) << at;
        if (Number(found, "level") == Number(last, "level")) EXPECT_GE(Number(found, "experience"), Number(last, "experience")) << at;
        EXPECT_GE(Number(found, "upgrades"), Number(last, "upgrades")) << at;
        EXPECT_GE(Number(found, "cars"), Number(last, "cars")) << at;
        EXPECT_GE(Number(found, "fuel"), Number(last, "fuel") - 1) << at;
        // Nothing bought after the last line: its coins are all there, none charged again.
        if (Number(found, "upgrades") == Number(last, "upgrades") && Number(found, "cars") == Number(last, "cars"))
            EXPECT_GE(Number(found, "coins"), lastCoins) << at;
    }
}

}  // namespace
