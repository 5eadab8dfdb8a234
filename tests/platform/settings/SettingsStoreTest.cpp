/*
 * Tests the ordinary life of a SettingsStore: typed values, replacement, deletion, and what a save
 * guarantees. Most checks open a second store on the same file, because the first also shows
 * changes that were not saved. Two tests fork a child that saves and then kills itself, so that no
 * destructor can help the data to disk. One runs under CountedSyncs to show that save() forces no
 * sync, and the last covers a store without a file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CountedSyncs.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/settings/SettingsStore.h"

namespace {

using engine::SettingsStore;

class SettingsStoreTest : public testing::Test {
protected:
    testing_support::TempDir dir;
    std::filesystem::path file = dir / "settings.db";
    testing_support::LogCapture log;
};

// Keys and values that would break a store that spliced text into SQL.
const std::vector<std::pair<std::string, std::string>> kOddStrings = {
    {"plain", "value"},
    {"it's \"quoted\"", "'; DROP TABLE settings; --"},
    {"'); DELETE FROM settings; --", "?1 ?2 :name @x $y"},
    {"  spaced key  ", "line one\nline two\ttab"},
    {"unicode \xc3\xa9\xe2\x82\xac", "\xf0\x9f\x9a\x97 car"},
    {"empty value", ""},
    {"", "empty key"},
    {"long hex", std::string(12000, 'a') + "0123456789abcdef"},
    {"nul inside", std::string("before\0after", 12)},
};

TEST_F(SettingsStoreTest, SavedEntriesSurviveARestartWithTheirTypes) {
    // Values that a detour through decimal text or a double could spoil. NaN is handled apart
    // below, because it does not compare equal to itself.
    const std::vector<float> floats = {0.f, -0.f, 1.5f, -1234.25f, std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity()};
    {
        SettingsStore store(file);
        store.setInt("int max", std::numeric_limits<int>::max());
        store.setInt("int min", std::numeric_limits<int>::min());
        for (std::size_t i = 0; i < floats.size(); ++i) store.setFloat("float " + std::to_string(i), floats[i]);
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // The last string has an explicit length of 12, which is 6 + 1 + 5 bytes. Cut at its zero
        // byte it would come back as "before" and fail the comparison.
        for (const auto& [key, value] : kOddStrings) store.setString(key, value);
        ASSERT_TRUE(store.save());
    }

    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("int max"), std::numeric_limits<int>::max());
    EXPECT_EQ(reopened.getInt("int min"), std::numeric_limits<int>::min());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The default of 99 is not in the list. With a default of 0 a lost first entry would look
        // like the stored 0.
        float stored = reopened.getFloat("float " + std::to_string(i), 99.f);
        EXPECT_EQ(stored, floats[i]) << i;
        // 0.f and -0.f compare equal, so a lost minus sign shows up only here.
        EXPECT_EQ(std::signbit(stored), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(reopened.getFloat("nan")));
    for (const auto& [key, value] : kOddStrings) {
        EXPECT_TRUE(reopened.hasKey(key)) << key;
        // A default that is not empty tells the stored empty string from a missing entry.
        EXPECT_EQ(reopened.getString(key, "default"), value) << key;
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error) + log.count(engine::LogLevel::Warning), 0);
}

TEST_F(SettingsStoreTest, AReadOfAnotherTypeGivesTheDefault) {
    SettingsStore store(file);
    store.setInt("int", 7);
    store.setFloat("float", 2.5f);
    store.setString("string", "12");

    // There is no conversion between types: 7 is not widened to a float and, further down, the
    // text "12" is not parsed. The defaults differ from the stored values, so a conversion would
    // show.
    EXPECT_EQ(store.getFloat("int", -1.f), -1.f);
    EXPECT_EQ(store.getString("int", "none"), "none");
    EXPECT_EQ(store.getInt("float", -1), -1);
    EXPECT_EQ(store.getString("float", "none"), "none");
    EXPECT_EQ(store.getInt("string", -1), -1);
    EXPECT_EQ(store.getFloat("string", -1.f), -1.f);
    EXPECT_EQ(store.getInt("missing", -1), -1);
    EXPECT_FALSE(store.hasKey("missing"));
}

TEST_F(SettingsStoreTest, ASetReplacesTheValueAndTheTypeAlsoInTheFile) {
    {
        SettingsStore store(file);
        store.setInt("coins", 10);
        ASSERT_TRUE(store.save());
        store.setString("coins", "ten");
        EXPECT_EQ(store.getInt("coins", -1), -1);
        EXPECT_EQ(store.getString("coins"), "ten");
        ASSERT_TRUE(store.save());
        store.setString("name", "a long enough first text");
        ASSERT_TRUE(store.save());
        // One byte over 24: bytes left from the longer text would show after reopening.
        store.setString("name", "b");  // a text over a text is written in place
        ASSERT_TRUE(store.save());
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("coins", -1), -1);
    EXPECT_EQ(reopened.getString("coins"), "ten");
    EXPECT_EQ(reopened.getString("name"), "b");
}

TEST_F(SettingsStoreTest, OnlySavedChangesReachTheFile) {
    {
        SettingsStore store(file);
        store.setInt("saved", 1);
        ASSERT_TRUE(store.save());
        // The store is destroyed with this change still open, so the destructor must not save it.
        store.setInt("unsaved", 2);
        EXPECT_EQ(store.getInt("unsaved"), 2);  // visible at once
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("saved"), 1);
    EXPECT_FALSE(reopened.hasKey("unsaved"));
}

TEST_F(SettingsStoreTest, DeletionsAreSaved) {
    {
        SettingsStore store(file);
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setInt("c", 3);
        ASSERT_TRUE(store.save());
        store.deleteKey("a");
        store.setInt("b", 20);
        // The file still holds b = 2 from the first save, so the deletion has to remove that row
        // as well as cancel the waiting 20.
        store.deleteKey("b");  // set then deleted before any save
        EXPECT_FALSE(store.hasKey("a"));
        ASSERT_TRUE(store.save());
    }
    {
        SettingsStore store(file);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_EQ(store.getInt("c"), 3);
        store.setInt("before clear", 4);
        // Drops the saved entries and the waiting "before clear" alike. The key set afterwards
        // must survive, so the save has to keep the order of clear and set.
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("c"));
        EXPECT_FALSE(store.hasKey("before clear"));
        store.setString("after clear", "kept");
        ASSERT_TRUE(store.save());
    }
    SettingsStore reopened(file);
    EXPECT_FALSE(reopened.hasKey("c"));
    EXPECT_FALSE(reopened.hasKey("before clear"));
    EXPECT_EQ(reopened.getString("after clear"), "kept");
}

TEST_F(SettingsStoreTest, AKilledProcessLosesNothingItSaved) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Opened in the child, because a SQLite connection must not be carried across a fork.
        SettingsStore store(file);
        for (int i = 0; i < 50; ++i) store.setInt("key " + std::to_string(i), i);
        // _exit ends the child without running the parent's cleanup or the remaining tests, and
        // the exit code makes the WIFSIGNALED check fail.
        if (!store.save()) _exit(1);
        store.setInt("not saved", 1);
        // SIGKILL cannot be caught, so neither the store's destructor nor SQLite's closing work
        // runs.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child failed to save";

    SettingsStore reopened(file);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(reopened.getInt("key " + std::to_string(i), -1), i);
    EXPECT_FALSE(reopened.hasKey("not saved"));
}

// What a player does in a frame (buy, collect, change a switch) saves at once; the save must not
// wait on the disk, in a new file, in the next session's file, after a killed session, nor once
// the session has written more than SQLite's own limit (4 MB) before it checkpoints.
TEST_F(SettingsStoreTest, ASaveWaitsOnNoDiskSync) {
    // Declared first, so the shim is in place before the first store opens and outlives the stores
    // in this process.
    settings_testing::CountedSyncs syncs;
    const auto savesSyncNothing = [&](const char* session, int saves) {
        SCOPED_TRACE(session);
        SettingsStore store(file);
        // Taken after opening, so syncs made on opening do not count. Those on closing fall
        // outside too, as the store is destroyed after the check.
        const int atOpen = syncs.count();
        for (int i = 0; i < saves; ++i) {
            store.setInt("coins", i);
            // 400 saves of 12,000 bytes write 4.8 million bytes, past the limit named above, while
            // 50 rotating keys hold the content to about 600,000. The letter makes the value
            // differ when a key returns: "history 0" gets 'a' at i = 0 and 'y' at i = 50.
            store.setString("history " + std::to_string(i % 50), std::string(12000, static_cast<char>('a' + i % 26)));
            ASSERT_TRUE(store.save());
        }
        EXPECT_EQ(syncs.count(), atOpen);
    };
    savesSyncNothing("a new file", 3);
    savesSyncNothing("the next session", 400);

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SettingsStore store(file);
        store.setInt("coins", -1);
        if (!store.save()) _exit(1);
        // Killed with the store open, so the next session finds the files as an unclosed one
        // leaves them.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    savesSyncNothing("after a killed session", 3);
    // The last session set coins to 0, 1 and 2, so 2 must have replaced the child's -1.
    EXPECT_EQ(SettingsStore(file).getInt("coins"), 2);
}

TEST(MemorySettingsStore, KeepsValuesAndHasNothingToSave) {
    SettingsStore store;
    store.setFloat("volume", 0.5f);
    EXPECT_EQ(store.getFloat("volume"), 0.5f);
    // Without a file a save has nothing to do and succeeds, unlike a store that was given a path
    // it cannot use.
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.path().empty());
}

}  // namespace
