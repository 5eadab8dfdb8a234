#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/QxSocialApiUtils.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/services/LeaderboardService.h"

// The leaderboard service's wrapper, kept across scene loads: logs in by this install's device
// id, writes each location's distance as the statistic "MAP_" + location number (1 to 4) with
// "LEVEL", caches each location's top 10 and the 5 around the player, and turns a location's
// caches into the rows (`scores`) that the rankings page and the in-run chase show.
class PlayFabManager : public engine::Component {
public:
    using ScoreData = QxSocialApiUtils::ScoreData;
    using Entry = engine::services::LeaderboardEntry;

    static constexpr int kTopRows = 10;
    static constexpr int kAroundRows = 5;
    static constexpr double kBusyRetrySeconds = 7.5;   // game time
    static constexpr double kAnswerTimeOutSeconds = 8;  // game time
    static constexpr std::string_view kDeviceIdKey = "pf_device_id";
    static constexpr std::string_view kLevelStatistic = "LEVEL";

    static PlayFabManager* Instance() { return instance_; }

    bool IsLogin() const { return m_IsLogin; }
    bool IsUpdating() const { return m_isUpdating; }
    const std::string& PlayFabID() const { return m_PlayFabId; }
    const std::string& PlayFabName() const { return m_PlayFabName; }

    // Writes the location's distance and the level in one update, then fetches that location's
    // boards again whatever the outcome; nothing while not logged in.
    void PostScore(int map, int score, int level);
    // Rebuilds `scores` for the location from its caches and calls back once: at once, or after
    // 8 s with no rows when the location has no cache yet; not logged in: at once with `scores`
    // unchanged; while the boards are being updated: tries again after 7.5 s, or calls back with
    // the old rows if still busy.
    void GetLeaderBoard(int map, std::function<void()> callBack);

    // "Guest #" and the id's last seven characters, lower-cased.
    static std::string GetNameByID(std::string_view id);
    static std::string StatisticName(int map) { return "MAP_" + std::to_string(map); }

    std::vector<ScoreData> scores;  // the rows of the last GetLeaderBoard

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void LoginWithDeviceId();
    void OnLoginSuccess(const engine::services::LoginResult& result);
    void GetProfile();
    void RequestBoards(int map);
    void BuildRows(int map);
    ScoreData RowOf(const Entry& entry) const;
    engine::Routine BoardSweep();
    engine::Routine RefreshBoards();
    engine::Routine AnswerTimeOut(std::function<void()> callBack);
    engine::Routine RetryWhenIdle(int map, std::function<void()> callBack);

    std::string m_PlayFabId;
    std::string m_PlayFabName;
    std::string m_Avatar;
    bool m_IsLogin = false;
    bool m_isUpdating = false;
    bool m_needToUpdateStageLeaderBoard = false;
    int m_missionNeedUpdate = 0;  // the location whose boards the wanted refresh fetches; 0 none
    std::map<std::string, std::vector<Entry>, std::less<>> m_LB_Around_Cached;
    std::map<std::string, std::vector<Entry>, std::less<>> m_LB_Cached;

    static inline PlayFabManager* instance_ = nullptr;
};
