/*
 * Checks which settings store is current, where the default data folder lies, and that pausing or
 * quitting writes the settings out. The current store is shared by the whole process, so tests
 * that install a file store end with installSettings(nullptr), which brings back a memory store
 * with an empty path. Environment variables are shared in the same way and are put back by a
 * scoped helper.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TempDir.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/settings/DataFolder.h"

namespace {

TEST(CurrentSettings, IsTheInstalledStoreOrElseAMemoryStore) {
    testing_support::TempDir dir;
    engine::settings().setInt("before install", 1);
    EXPECT_TRUE(engine::settings().path().empty());

    engine::installSettings(std::make_unique<engine::SettingsStore>(dir / "settings.db"));
    EXPECT_EQ(engine::settings().path(), dir / "settings.db");
    // Installing replaces the store and carries nothing over from the memory store.
    EXPECT_FALSE(engine::settings().hasKey("before install"));

    engine::installSettings(nullptr);
    EXPECT_TRUE(engine::settings().path().empty());
}

// Sets an environment variable (or unsets it for nullopt) and puts the old value back when destroyed.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Not a copy, so the name must outlive this object; the string literals used below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataFolder, FollowsXdgDataHomeOrElseHomeAndIsCreated) {
    testing_support::TempDir dir;
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::filesystem::path expected;
    };
    // Unset, empty and relative values fall back to the folder under HOME, and only the absolute
    // path is followed. The last three cases share one folder, so they also cover a folder that
    // already exists.
    const Case cases[] = {
        {(dir / "xdg").string(), dir / "xdg" / "durvant"},
        {std::nullopt, dir / "home" / ".local" / "share" / "durvant"},
        {"", dir / "home" / ".local" / "share" / "durvant"},
        {"relative/path", dir / "home" / ".local" / "share" / "durvant"},
    };
    ScopedEnvironment home("HOME", (dir / "home").string());
    for (const Case& c : cases) {
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(engine::defaultDataFolder(), c.expected) << c.xdgDataHome.value_or("(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

}  // namespace

#include "EngineFixture.h"
#include "platform/settings/SettingsAutoSave.h"

namespace {

using SettingsAutoSaveTest = testing_support::EngineTest;

TEST_F(SettingsAutoSaveTest, PauseAndQuitMakeWritesDurable) {
    testing_support::TempDir dir;
    auto file = dir / "settings.db";
    engine::SettingsAutoSave autoSave;
    engine.addSystem(autoSave);
    for (bool quit : {false, true}) {
        engine::installSettings(std::make_unique<engine::SettingsStore>(file));
        // Both rounds use one file, so the key differs: a value left by the pause round cannot
        // pass for one saved on quit.
        engine::settings().setInt(quit ? "quit" : "pause", 1);
        if (quit)
            engine.applicationQuit();
        else
            engine.applicationPause(true);
        // Opened while the installed store is still alive, so the value must come from the pause
        // or quit and not from the store being destroyed.
        engine::SettingsStore reopened(file);
        EXPECT_EQ(reopened.getInt(quit ? "quit" : "pause"), 1);
    }
    engine::installSettings(nullptr);
}

}  // namespace
