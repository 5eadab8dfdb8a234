/*
 * Checks how the game record is written to and read from GameData.json, through the file handler
 * directly and through the shared manager that holds the record in memory. The fixture points the
 * persistent data path at a temporary directory and pins the time zone, because dates are written
 * in local time. Tests plant file text, read it back and compare the record, the log or the exact
 * bytes on disk. Bad members fall back one at a time, whereas a file that is no JSON object is
 * moved aside and replaced.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "data/GameDataFileHandler.h"
#include "data/GameDataManager.h"
#include "platform/engine/Files.h"

namespace {

// 2024-03-01 12:00:00.5 UTC
constexpr std::int64_t kNoonTicks = 638448912005000000;

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as empty
// text.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the old content. The temporary stream is closed at the end of the statement, so the
// handler then sees the complete file.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class GameDataTest : public testing::Test {
protected:
    GameDataTest() {
        // Copied into a string, because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* zone = std::getenv("TZ")) savedZone = zone;
        useZone("<+02>-2");
        engine::setPersistentDataPath(dir.path());
    }
    ~GameDataTest() override {
        // An unset variable is told apart from an empty one, so the environment is left as it was
        // found.
        if (savedZone)
            setenv("TZ", savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        engine::setPersistentDataPath({});
    }
    static void useZone(const char* zone) {
        // The names are in POSIX form, where the sign counts west of UTC: "<+02>-2" is two hours
        // ahead. tzset makes the C library take over the change.
        setenv("TZ", zone, 1);
        tzset();
    }
    std::filesystem::path file() const { return dir / "GameData.json"; }

    std::optional<std::string> savedZone;
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    // Built from dir, so it must stay declared after it; members are initialised in the order of
    // declaration.
    GameDataFileHandler handler{dir.path()};
};

TEST_F(GameDataTest, FirstUseWritesANewRecord) {
    const GameData& data = GameDataManager::Instance().gameData;
    EXPECT_EQ(data, GameData{});
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "File path " + file().string() + " is invalid"));
    // The whole text is compared, including indentation and the missing newline at the end. The
    // earliest date has no offset even though the zone is two hours ahead.
    EXPECT_EQ(readText(file()),
              "{\n"
              "  \"coins\": 0,\n"
              "  \"unlockedLevels\": 1,\n"
              "  \"highScore\": 0,\n"
              "  \"levelUpBtnCountDownStartTime\": \"0001-01-01T00:00:00.0000000\"\n"
              "}");
}

// One instant is written in four zones: noon UTC becomes 17:30 at +05:30 and 09:00 at -03:00. UTC
// itself is written as +00:00 and not as Z.
TEST_F(GameDataTest, DatesAreWrittenInLocalTimeWithTheirOffset) {
    struct Case {
        const char* zone;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"<+02>-2", "2024-03-01T14:00:00.5000000+02:00"},
        {"<+0530>-5:30", "2024-03-01T17:30:00.5000000+05:30"},
        {"<-03>3", "2024-03-01T09:00:00.5000000-03:00"},
        {"UTC0", "2024-03-01T12:00:00.5000000+00:00"},
    };
    GameData data;
    data.coins = 5;
    data.levelUpBtnCountDownStartTime = DateFromTicks(kNoonTicks);
    for (const Case& c : cases) {
        useZone(c.zone);
        ASSERT_TRUE(handler.LocalSaveGameData(data));
        EXPECT_NE(readText(file()).find("\"" + c.written + "\""), std::string::npos) << c.zone;
        // The offset in the text leads back to the same instant, whichever zone wrote it.
        EXPECT_EQ(handler.LocalReadGameData(), data) << c.zone;
    }
}

// A date without an offset is read as UTC and not in the fixture's local zone. At most seven
// fraction digits are taken, and half a second is 5000000 ticks. A date that its offset would push
// before the earliest one is refused.
TEST_F(GameDataTest, DateTexts) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> ticks;
    };
    const std::vector<Case> cases = {
        {"2024-03-01T12:00:00.5Z", kNoonTicks},
        {"2024-03-01T12:00:00.5000000", kNoonTicks},
        {"2024-03-01T07:00:00.5-05:00", kNoonTicks},
        {"2024-03-01T12:00:00Z", kNoonTicks - 5000000},
        {"0001-01-01T00:00:00", 0},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2024-03-01T24:00:00Z", std::nullopt},
        {"2024-03-01T12:00:00.12345678Z", std::nullopt},
        {"2024-03-01T12:00:00.Z", std::nullopt},
        {"2024-03-01 12:00:00Z", std::nullopt},
        {"2024-03-01T12:00:00+0200", std::nullopt},
        {"0001-01-01T00:00:00+01:00", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const Case& c : cases) {
        writeText(file(), "{\"levelUpBtnCountDownStartTime\": \"" + c.text + "\"}");
        const auto data = handler.LocalReadGameData();
        // A bad date costs only that member; the record itself is still returned.
        ASSERT_TRUE(data) << c.text;
        // Refused texts are expected as tick 0, the earliest date, which is also what the valid
        // text "0001-01-01T00:00:00" gives.
        EXPECT_EQ(TicksOf(data->levelUpBtnCountDownStartTime), c.ticks.value_or(0)) << c.text;
    }
}

TEST_F(GameDataTest, MissingMembersKeepTheNewRecordsValues) {
    writeText(file(), "{\"levelUpBtnCountDownStartTime\": \"2024-03-01T12:00:00.5Z\"}");
    const GameData& data = GameDataManager::Instance().gameData;
    EXPECT_EQ(data.coins, 0);
    // The 1 shows that missing members keep the values of a new record and are not set to zero.
    EXPECT_EQ(data.unlockedLevels, 1);
    EXPECT_EQ(data.highScore, 0);
    EXPECT_EQ(TicksOf(data.levelUpBtnCountDownStartTime), kNoonTicks);
}

TEST_F(GameDataTest, MembersOfTheWrongKindFallBackOneByOne) {
    // The text "12" is not converted and 1.5 is not rounded. Those two and the numeric date give
    // the three warnings; the unknown member gives none.
    writeText(file(), R"({"coins": "12", "unlockedLevels": 4, "highScore": 1.5,
                          "levelUpBtnCountDownStartTime": 3, "extra": true})");
    const auto data = handler.LocalReadGameData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->coins, 0);
    EXPECT_EQ(data->unlockedLevels, 4);
    EXPECT_EQ(data->highScore, 0);
    EXPECT_EQ(data->levelUpBtnCountDownStartTime, minDate);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 3);
}

TEST_F(GameDataTest, ADamagedFileIsMovedAsideAndReplaced) {
    // The first text is broken JSON, the second is valid JSON whose top level is an array. Both
    // count as damaged.
    for (const std::string damaged : {"{\"coins\": 3", "[1, 2]"}) {
        writeText(file(), damaged);
        // The manager is shared between the rounds, so the newly planted file has to be loaded
        // explicitly.
        GameDataManager::Instance().LoadProgress();
        EXPECT_EQ(GameDataManager::Instance().gameData, GameData{});
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "is not a JSON object"));
        EXPECT_EQ(handler.LocalReadGameData(), GameData{});

        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("GameData.json.corrupt-")) aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u) << damaged;
        EXPECT_EQ(readText(aside.front()), damaged);
        // Removed so that the next round again finds exactly one file set aside.
        std::filesystem::remove(aside.front());
    }
}

TEST_F(GameDataTest, SavedProgressIsReadOnTheNextStart) {
    GameDataManager::Instance().gameData.levelUpBtnCountDownStartTime = DateFromTicks(kNoonTicks);
    ASSERT_TRUE(GameDataManager::Instance().SaveProgress());
    // Clears the copy in memory, so the value checked below can have come only from the file.
    GameDataManager::Instance().gameData = GameData{};
    GameDataManager::Instance().LoadProgress();
    EXPECT_EQ(TicksOf(GameDataManager::Instance().gameData.levelUpBtnCountDownStartTime), kNoonTicks);
}

TEST_F(GameDataTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(handler.LocalSaveGameData(GameData{}));
    // A directory with a file in it occupies the name of the temporary file, so the new text
    // cannot be written there. The real file is not touched before that step succeeds, so the old
    // record survives.
    std::filesystem::create_directory(dir / "GameData.json.tmp");
    writeText(dir / "GameData.json.tmp" / "x", "in the way");

    GameData changed;
    changed.highScore = 9;
    EXPECT_FALSE(handler.LocalSaveGameData(changed));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Could not write"));
    EXPECT_EQ(handler.LocalReadGameData(), GameData{});
}

}  // namespace
