#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kSeed = "7";
constexpr const char* kLocationSeed = "8";  // the one-run-per-location plays
// The races' length: shorter in the sanitizer build.
const std::string kRace = std::string(" ") + DURVANT_RACE_ARGUMENTS + " ";

struct Output {
    int exitCode = -1;
    std::string text;
};

// Starts the program with the arguments, its data in `data`; stdout is kept, stderr dropped.
// With killAfter, the program is killed (SIGKILL) after that many seconds.
FILE* StartProgram(const std::string& arguments, const std::filesystem::path& data, std::optional<int> killAfter = {}) {
    std::string command = std::string("\"") + DURVANT_APP + "\" --headless " + arguments + " --data-dir \"" +
                          data.string() + "\" 2>/dev/null";
    if (killAfter) command = "timeout -s KILL " + std::to_string(*killAfter) + " " + command;
    return popen(command.c_str(), "r");
}

// Reads a started program's output to its end and waits for it.
Output FinishProgram(FILE* pipe) {
    Output output;
    if (!pipe) return output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) output.text += buffer;
    const int status = pclose(pipe);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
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

// The key=value fields of the first line that starts with `prefix`.
std::map<std::string, std::string> Fields(const std::string& text, const std::string& prefix) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        static const std::regex field(R"((\w+)=(\"[^\"]*\"|\S+))");
        for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator(); ++it)
            fields[(*it)[1]] = (*it)[2];
        break;
    }
    return fields;
}

// The fields of every line that starts with `prefix`, in order.
std::vector<std::map<std::string, std::string>> EachFields(const std::string& text, const std::string& prefix) {
    std::vector<std::map<std::string, std::string>> each;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) each.push_back(Fields(line, prefix));
    return each;
}

int Number(const std::map<std::string, std::string>& fields, const std::string& key) {
    const auto it = fields.find(key);
    return it == fields.end() ? -1 : std::stoi(it->second);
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
    EXPECT_EQ(Number(after, "coins"), Number(before, "coins") + Number(run, "coins"));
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
        std::istringstream lines(killed.text);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("run:", 0) != 0) continue;
            const auto run = Fields(line, "run:");
            coins += Number(run, "coins");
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
        if (line.find("resident") == std::string::npos) kept += line + "\n";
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

}  // namespace
