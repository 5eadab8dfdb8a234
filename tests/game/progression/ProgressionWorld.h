#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "core/DateTimeManager.h"
#include "data/DurvantDataLoader.h"
#include "data/DurvantSessionsManager.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "data/UnlockingManager.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantConsumableBonusManager.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/progression/DurvantEconomy.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/DurvantRankManager.h"
#include "game/progression/ProgressionHooks.h"
#include "game/progression/WheelSpinRecovery.h"
#include "platform/engine/Files.h"
#include "platform/engine/Time.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/web/CurrentWebClient.h"

namespace progression_test {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

inline constexpr UtcDateTime kStart{std::chrono::seconds(1'700'000'000)};

// The built-in configuration with some texts replaced; each must be there.
inline std::string Patched(std::initializer_list<std::pair<std::string, std::string>> replacements) {
    std::string config = engine::readTextAsset("config.xml").value_or("");
    for (const auto& [from, to] : replacements) {
        const auto at = config.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) config.replace(at, from.size(), to);
    }
    return config;
}

// The progression managers over the real data loader, profile, special vehicles, sessions
// manager and trusted clock, with the settings in a file. The device clock and the tick counter
// are the test's; the time service is off, so the device clock is the trusted one. A launch
// starts the game; kill() drops it without a save (as a killed process), quit() closes it.
class ProgressionWorld : public testing_support::EngineTest {
protected:
    ProgressionWorld() {
        engine::setPersistentDataPath(dir.path());
        engine::setTickSource([this] { return ticks; });
        engine.addSystem(polling);
        OpenStore();
    }
    ~ProgressionWorld() override {
        DropGame();
        engine::setTickSource({});
        engine::installSettings(nullptr);
        engine::setPersistentDataPath({});
    }

    void OpenStore() { engine::installSettings(std::make_unique<engine::SettingsStore>(dir / "settings.db")); }

    // The data loader, clock and sessions manager, then the progression managers and the
    // profile, as the main scene wakes them.
    void Launch(const std::string& config = engine::readTextAsset("config.xml").value_or("")) {
        engine::GameObject& root = Root("Managers");
        root.setActive(false);
        auto& loader = Child(root, "DataLoader").addComponent<DurvantDataLoader>();
        loader.configuration = config;
        loader.localization = engine::readTextAsset("translations.xml").value_or("");
        loader.version = "1";
        clock = &Child(root, "DateTime").addComponent<DateTimeManager>();
        clock->deviceClock = [this] { return device; };
        clock->timeServiceURL = timeService;
        clock->networkReachable = [this] { return !timeService.empty(); };
        sessions = &Child(root, "Sessions").addComponent<DurvantSessionsManager>();
        Child(root, "Hooks").addComponent<ProgressionHooks>();
        economy = &Child(root, "Economy").addComponent<DurvantEconomy>();
        achievements = &Child(root, "Achievements").addComponent<DurvantAchievements>();
        achievements->reportProgress = [this](const std::string& id, float percent) { reports.emplace_back(id, percent); };
        fuel = &Child(root, "Fuel").addComponent<DurvantFuelManager>();
        rank = &Child(root, "Rank").addComponent<DurvantRankManager>();
        bonuses = &Child(root, "Bonuses").addComponent<DurvantConsumableBonusManager>();
        daily = &Child(root, "DailyBonus").addComponent<DurvantDailyBonusManager>();
        Child(root, "WheelSpinRecovery").addComponent<WheelSpinRecovery>();
        root.setActive(true);
        unlocking = std::make_unique<UnlockingManager>(loader);
        profile = std::make_unique<PlayerPersistentData>();
        profile->Load();
        engine.step(0.0);
        // A session begins once the time service has answered.
        for (int i = 0; i < 2000 && !sessions->SessionHasBegun(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.step(0.0);
        }
        ASSERT_TRUE(sessions->SessionHasBegun());
    }
    // From the next launch on, a time service answers with this date.
    void ServerSays(UtcDateTime date) {
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
        std::ofstream(dir / "time.txt", std::ios::binary) << milliseconds;
        timeService = "file://" + (dir / "time.txt").string();
    }
    void Kill() {
        DropGame();
        OpenStore();
    }
    void Quit() {
        engine.applicationQuit();
        Kill();
    }
    // Time passing with the game running (in one frame) or away.
    void Play(TimeSpan span) {
        Away(span);
        engine.step(0.02);
    }
    void Away(TimeSpan span) {
        device += span;
        ticks += static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(span).count());
    }
    // The device clock moved while the game is closed; the tick counter starts anew.
    void ClockMoved(TimeSpan span) { device += span; }

    DurvantConsumableBonusManager& Bonuses() { return *DurvantConsumableBonusManager::Instance(); }
    PlayerPersistentData& Profile() { return *profile; }
    bool HasTimer(std::string_view id) const { return sessions->HasTimer(id); }
    TimeSpan Remaining(std::string_view id) const {
        DurvantSessionsManager::Timer timer;
        EXPECT_TRUE(sessions->TryGetTimer(id, timer)) << id;
        return timer.remainingTime;
    }

    testing_support::TempDir dir;
    testing_support::LogCapture log;
    engine::web::WebPolling polling;
    std::uint64_t ticks = 50'000;
    UtcDateTime device = kStart;
    DateTimeManager* clock = nullptr;
    DurvantSessionsManager* sessions = nullptr;
    DurvantEconomy* economy = nullptr;
    DurvantAchievements* achievements = nullptr;
    DurvantFuelManager* fuel = nullptr;
    DurvantRankManager* rank = nullptr;
    DurvantConsumableBonusManager* bonuses = nullptr;
    DurvantDailyBonusManager* daily = nullptr;
    std::unique_ptr<UnlockingManager> unlocking;
    std::unique_ptr<PlayerPersistentData> profile;
    std::vector<std::pair<std::string, float>> reports;
    std::string timeService;  // none: the device clock is the trusted one

private:
    engine::GameObject& Root(const std::string& name) {
        engine::GameObject& object = engine.createObject(name);
        roots.push_back(&object);
        return object;
    }
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return engine.createObject(name, &parent.transform());
    }
    void DropGame() {
        profile.reset();
        unlocking.reset();
        for (engine::GameObject* object : roots) engine.destroyImmediate(*object);
        roots.clear();
    }

    std::vector<engine::GameObject*> roots;
};

}  // namespace progression_test
