/*
 * Tests what a SettingsStore does when its file is damaged, foreign, read-only, unreachable or on
 * a full disk. The tests prepare the bad state directly on disk, open a store on it, then check
 * the log, the values and the folder's contents. Unusable files are moved aside unchanged and
 * replaced by an empty store, while a file that merely cannot be written is still read and is not
 * moved. Saved data is checked by opening a second store on the same path, since the first one
 * would answer from its own unsaved state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/settings/SettingsStore.h"

namespace {

using engine::LogLevel;
using engine::SettingsStore;

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before a store opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Goes past SettingsStore to create content that it would not write itself. A failed ASSERT leaves
// just this helper, and the calling test goes on.
void runSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Makes every file write of this process fail as on a full disk, until destroyed. Works as root too.
class FileWritesFail {
public:
    FileWritesFail() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Without this the first write over the limit would end the process with SIGXFSZ. With the
        // signal ignored, the write returns an error instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        // Only the soft limit drops to 0. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FileWritesFail() {
        // The limit goes back up before the signal handler returns, so no write can meet the limit
        // with the signal active. Keep the scope short, as the limit covers the whole process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

class SettingsRecoveryTest : public testing::Test {
protected:
    // Every file moved aside next to the store, without SQLite companions.
    std::vector<std::filesystem::path> movedAside() const {
        std::vector<std::filesystem::path> found;
        // Directory order is unspecified, so callers must not rely on which file comes first.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            std::string name = entry.path().filename().string();
            bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("settings.db.corrupt-") && !companion) found.push_back(entry.path());
        }
        return found;
    }

    void expectFreshWorkingStore(SettingsStore& store) {
        EXPECT_FALSE(store.hasKey("coins"));
        store.setInt("coins", 5);
        ASSERT_TRUE(store.save());
        // Reads through a second store while the first is open, which proves that the value
        // reached the file and that the replacement is not a memory store.
        EXPECT_EQ(SettingsStore(file).getInt("coins"), 5);
    }

    // Must stay above file, whose initialiser uses it.
    testing_support::TempDir dir;
    std::filesystem::path file = dir / "settings.db";
    testing_support::LogCapture log;
};

struct BadFileCase {
    const char* name;
    // Puts the bad file, or a folder, at the path the store is about to open.
    std::function<void(const std::filesystem::path&)> make;
    // Lets GoogleTest print the case's name in place of the raw bytes of the struct.
    friend void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }
};

class BadStoreFile : public SettingsRecoveryTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadStoreFile, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().make(file);
    // Looked up before the store opens, because afterwards a fresh file stands at this path. The
    // folder case has no bytes to compare.
    bool wasRegularFile = std::filesystem::is_regular_file(file);
    std::string original = wasRegularFile ? readBytes(file) : "";

    SettingsStore store(file);

    EXPECT_TRUE(log.contains(LogLevel::Error, "Settings store " + file.string() + " is unusable"));
    auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    if (wasRegularFile) {
        // Compared with == inside EXPECT_TRUE so that a failure does not print thousands of binary
        // bytes.
        EXPECT_TRUE(readBytes(aside[0]) == original) << "the file moved aside was changed";
    }
    expectFreshWorkingStore(store);
}

// SQLite alone would accept some of these: an empty file opens as a new database, and a renamed
// table leaves a valid one. The store must still treat them as unusable.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStoreFile,
    testing::Values(
        BadFileCase{"GarbageBytes",
                    [](const std::filesystem::path& file) {
                        writeBytes(file, std::string(5000, '\x5a') + "not a database at all");
                    }},
        BadFileCase{"DamagedPages",
                    [](const std::filesystem::path& file) {
                        {
                            SettingsStore store(file);
                            // 400 values of 100 bytes make at least 40,000 bytes, so the file
                            // reaches well past the part overwritten below.
                            for (int i = 0; i < 400; ++i) store.setString("key " + std::to_string(i), std::string(100, 'v'));
                            store.save();
                        }
                        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
                        // Overwrites bytes 4196 to 7195. With 4096-byte pages that lies inside the
                        // second page, so the file header stays valid and the damage is found
                        // further in.
                        out.seekp(4096 + 100);
                        out << std::string(3000, '\xff');
                    }},
        BadFileCase{"ForeignTableLayout",
                    [](const std::filesystem::path& file) {
                        // A sound database whose table has the expected name but other columns.
                        runSql(file, "CREATE TABLE settings (name TEXT); INSERT INTO settings VALUES ('x');");
                    }},
        BadFileCase{"Folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        BadFileCase{"EmptyFile", [](const std::filesystem::path& file) { writeBytes(file, ""); }},
        BadFileCase{"TableRenamed",
                    [](const std::filesystem::path& file) {
                        {
                            SettingsStore store(file);
                            store.setInt("level", 3);
                            store.save();
                        }
                        runSql(file, "ALTER TABLE settings RENAME TO old_settings;");
                    }}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

// A damaged write-ahead file keeps SQLite from opening the store for writing; as root no folder
// can be made read-only, so this stands for both.
TEST_F(SettingsRecoveryTest, AStoreThatCannotBeWrittenIsReadAndSavedOnceItCanBe) {
    {
        SettingsStore store(file);
        store.setInt("level", 7);
        store.setString("name", "kept");
        ASSERT_TRUE(store.save());
    }
    const auto wal = dir / "settings.db-wal";
    // A folder under the name of the write-ahead file keeps SQLite from creating that file. The
    // first store is closed by now, so the name is free.
    std::filesystem::create_directory(wal);

    SettingsStore store(file);
    EXPECT_EQ(store.getInt("level"), 7);
    EXPECT_EQ(store.getString("name"), "kept");
    EXPECT_FALSE(store.writable());
    EXPECT_TRUE(log.contains(LogLevel::Error, "progress will not be saved until it can be written"));
    store.setInt("level", 8);
    // Cleared so that the next check sees the message from save() and not the one from opening.
    log.clear();
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(log.contains(LogLevel::Error, "it can still only be read"));

    std::filesystem::remove(wal);
    // The same store object regains write access during save() and writes the 8 that was set while
    // it could only read.
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.writable());
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("level"), 8);
    EXPECT_EQ(reopened.getString("name"), "kept");
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(SettingsRecoveryTest, SetAsideKeepsTheFileWholeAndGoesOnWithAFreshOne) {
    SettingsStore store(file);
    store.setInt("level", 7);
    ASSERT_TRUE(store.save());
    const std::string before = readBytes(file);
    // Set after the save, so it exists in memory alone when the file is set aside.
    store.setInt("unsaved", 1);

    std::string error;
    const auto aside = store.setAside(error);
    ASSERT_TRUE(aside) << error;
    EXPECT_EQ(movedAside(), std::vector{*aside});
    EXPECT_TRUE(store.keys().empty());
    expectFreshWorkingStore(store);
    EXPECT_EQ(SettingsStore(*aside).getInt("level"), 7);
    // setAside() does not save first: the unsaved key is in neither the old file nor the fresh
    // store.
    EXPECT_FALSE(SettingsStore(*aside).hasKey("unsaved"));
}

TEST_F(SettingsRecoveryTest, ASecondCorruptFileNeverOverwritesTheFirstOneMovedAside) {
    writeBytes(file, "first garbage");
    { SettingsStore store(file); }
    // The second move follows right after the first, so the name for a file moved aside has to be
    // unique even then.
    writeBytes(file, "second garbage");
    { SettingsStore store(file); }

    std::vector<std::string> contents;
    for (const auto& path : movedAside()) contents.push_back(readBytes(path));
    EXPECT_THAT(contents, testing::UnorderedElementsAre("first garbage", "second garbage"));
}

TEST_F(SettingsRecoveryTest, EntriesOfUnknownTypeAreSkippedAndTheRestIsLoaded) {
    {
        SettingsStore store(file);
        store.setInt("good", 1);
        ASSERT_TRUE(store.save());
    }
    // One row has an unknown type name, the other an int of 9000000000, above the int maximum of
    // 2147483647. Both are skipped with one warning each, and the file stays in place.
    runSql(file, "INSERT INTO settings VALUES ('odd', 'blob', x'00'), ('big', 'int', 9000000000);");

    SettingsStore store(file);
    EXPECT_EQ(store.getInt("good"), 1);
    EXPECT_FALSE(store.hasKey("odd"));
    EXPECT_FALSE(store.hasKey("big"));
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(SettingsRecoveryTest, WithoutAUsableFileTheStoreRunsInMemoryAndSaveFails) {
    // A regular file stands where the parent folder should be, so the store can neither create the
    // folder nor open a file in it.
    writeBytes(dir / "not a folder", "a file where the store's folder should be");
    SettingsStore store(dir / "not a folder" / "settings.db");

    EXPECT_TRUE(log.contains(LogLevel::Error, "kept in memory only"));
    store.setInt("coins", 3);
    EXPECT_EQ(store.getInt("coins"), 3);
    log.clear();
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(log.contains(LogLevel::Error, "Could not save settings"));
    EXPECT_EQ(readBytes(dir / "not a folder"), "a file where the store's folder should be");
}

TEST_F(SettingsRecoveryTest, AFailedSaveKeepsTheChangesForALaterSaveAndTheSavedDataReadable) {
    SettingsStore store(file);
    store.setInt("level", 1);
    store.setString("name", "saved");
    ASSERT_TRUE(store.save());

    // Covers the three kinds of change: a replaced value, a deletion and a new entry, which is
    // long at 20,000 bytes.
    store.setInt("level", 2);
    store.deleteKey("name");
    store.setString("long", std::string(20000, 'f'));
    {
        FileWritesFail diskFull;
        EXPECT_FALSE(store.save());
    }
    EXPECT_TRUE(log.contains(LogLevel::Error, "Could not save settings to " + file.string()));
    EXPECT_EQ(store.getInt("level"), 2);
    EXPECT_FALSE(store.hasKey("name"));

    {
        // Shows that the failed save left nothing half done: the file still has level 1 and the
        // name, and no trace of the long entry.
        SettingsStore meanwhile(file);
        EXPECT_EQ(meanwhile.getInt("level"), 1);
        EXPECT_EQ(meanwhile.getString("name"), "saved");
        EXPECT_FALSE(meanwhile.hasKey("long"));
    }

    // Nothing is set again before this, so the store must have kept the three changes queued after
    // the failure.
    ASSERT_TRUE(store.save());
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("level"), 2);
    EXPECT_FALSE(reopened.hasKey("name"));
    EXPECT_EQ(reopened.getString("long").size(), 20000u);
}

}  // namespace
