#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/QxSocialApiUtils.h"
#include "game/online/SocialPictureCache.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/LeaderboardService.h"

class DurvantFacebookManager;

// The leaderboard service's wrapper, kept across scene loads. Once the social network has
// initialised it logs in by the network's token when the player is logged in there (keeping the
// service's name and avatar those of the network), else by this install's device id, and again by
// the device id when the network logs out. It writes each location's distance as the statistic
// "MAP_" + location number (1 to 4) with "LEVEL", caches each location's top 10 and the 5 around
// the player, and turns a location's caches into the rows (`scores`) that the rankings page and
// the in-run chase show.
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

    static constexpr int kIconPixels = 58;
    static constexpr std::string_view kStageScoreName = "MAP_{0}";

    static PlayFabManager* Instance() { return instance_; }

    bool IsLogin() const { return m_IsLogin; }
    bool IsAdminInit() const { return m_IsAdminInit; }
    bool IsUpdating() const { return m_isUpdating; }
    const std::string& PlayFabID() const { return m_PlayFabId; }
    const std::string& PlayFabName() const { return m_PlayFabName; }
    const std::string& Avatar() const { return m_Avatar; }

    // The social network's manager; the scene may set it, else start takes its instance.
    engine::Ref<DurvantFacebookManager> m_facebook;

    // Links the social-network account to the logged-in player, then logs in with it
    // (BindWithFacebook); nothing at all before a login.
    void TryBindWithFacebook(const std::string& token, const std::string& displayName, const std::string& avatar,
                             std::function<void(bool)> callback);
    // Logs in with the social network's token; a new player id empties the caches and fetches
    // every location's boards again. The callback hears whether the login succeeded.
    void BindWithFacebook(const std::string& token, const std::string& displayName, const std::string& avatar,
                          std::function<void(bool)> callback);

    // The statistics of the next write, and the write itself (false: not logged in or failed).
    void AddLeaderBoard(const std::string& name, int value);
    void ClearLeaderBoard() { m_LB_Statistics.clear(); }
    void AddBestStageScore(int map, int value) { AddLeaderBoard(StatisticName(map), value); }
    void SendLeaderBoardUpdate(std::function<void(bool)> callback);

    // A cached board of the statistic lbNameFormat names for the map ("{0}" the map's number):
    // the top board, or the one around the player; none when not cached.
    const std::vector<Entry>* GetStageLB(std::string_view lbNameFormat, int map, bool total) const;
    // The 58 x 58 picture of a social-network id: at once when kept, else after its download;
    // no callback before a login or when the download fails.
    void GetFbIcon(const std::string& idFB, std::function<void(const engine::render::Sprite&)> callBack);
    // A named event of the player on the service; a failure is logged.
    void LogEvent(const std::string& eventName, std::vector<std::pair<std::string, std::string>> data);
    // Sends the name and avatar to the service, then calls back with true whatever the answers.
    void UpdateProfiletToPlayfab(const std::string& displayName, const std::string& avatarUrl,
                                 std::function<void(bool)> callback);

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
    static std::string StatisticName(int map) { return StatisticName(kStageScoreName, map); }
    static std::string StatisticName(std::string_view format, int map);

    std::vector<ScoreData> scores;  // the rows of the last GetLeaderBoard

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    engine::Routine LoginAtStart();
    void LoginWithDeviceId();
    void OnLoginSuccess(const engine::services::LoginResult& result);
    void OnUserChanged();
    void CheckFacebookLogout();
    void LogCachedBoards() const;
    void GetProfile();
    void OnProfile(const engine::services::PlayerProfile& profile);
    // The given name and avatar in requests that go out together; answered once all have answered.
    void SendProfile(std::optional<std::string> displayName, std::optional<std::string> avatarUrl,
                     std::function<void()> answered);
    engine::Routine UpdateProfileRoutine(std::string displayName, std::string avatarUrl,
                                         std::function<void(bool)> callback);
    engine::Routine DownloadIcon(std::string idFB, std::function<void(const engine::render::Sprite&)> callBack);
    engine::Routine AdminInit();
    void RequestBoards(int map);
    void BuildRows(int map);
    ScoreData RowOf(const Entry& entry) const;
    engine::Routine BoardSweep();
    engine::Routine RefreshBoards();
    engine::Routine AnswerTimeOut(std::function<void()> callBack);
    engine::Routine RetryWhenIdle(int map, std::function<void()> callBack);

    std::string m_PlayFabId;
    std::string m_PlayFabName;
    std::string m_FacebookName;
    std::string m_FacebookAvatar;
    std::string m_SessionTicket;  // kept, not read
    std::string m_Avatar;
    bool m_IsLogin = false;
    bool m_IsAdminInit = false;
    bool m_isFacebookLogin = false;
    bool m_isUpdating = false;
    bool m_needToUpdateStageLeaderBoard = false;
    int m_missionNeedUpdate = 0;  // the location whose boards the wanted refresh fetches; 0 none
    std::vector<engine::services::StatisticValue> m_LB_Statistics;
    SocialPictureCache pictureByID;
    std::map<std::string, std::vector<Entry>, std::less<>> m_LB_Around_Cached;
    std::map<std::string, std::vector<Entry>, std::less<>> m_LB_Cached;

    static inline PlayFabManager* instance_ = nullptr;
};
