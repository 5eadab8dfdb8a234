/*
 * Logs the player in to the leaderboard service, keeps boards cached by statistic name and builds
 * display rows from them. start picks the login; OnLoginSuccess then fetches the profile and
 * starts BoardSweep, which asks for each location in turn. A request only sets a location and a
 * flag, which update() picks up to run RefreshBoards, so m_needToUpdateStageLeaderBoard and
 * m_isUpdating together steer the fetching. GetLeaderBoard reads the caches alone and sends
 * nothing to the service. Service answers hold a Ref to the manager and are ignored once it is
 * gone.
 */
#include "game/online/PlayFabManager.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "core/Asserts.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/FacebookUtil.h"
#include "game/online/QxSocialApiManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/SocialNetwork.h"

using engine::services::leaderboardService;

namespace {

// The install's own id, made once and kept in the enciphered settings.
std::string DeviceId() {
    // A stored id wins, since a guest is known to the service by this id alone and another one
    // would mean another player. A new id is 32 hexadecimal digits; the distribution includes both
    // 0 and 15, which matches the 16 characters it indexes.
    std::string id = EncryptedPlayerPrefs::GetString(PlayFabManager::kDeviceIdKey);
    if (!id.empty()) return id;
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    for (int i = 0; i < 32; ++i) id.push_back("0123456789abcdef"[digit(device)]);
    EncryptedPlayerPrefs::SetString(PlayFabManager::kDeviceIdKey, id);
    EncryptedPlayerPrefs::Save();
    return id;
}

}  // namespace

void PlayFabManager::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second PlayFabManager woke");
    instance_ = this;
    engine::keepAcrossLoads(gameObject());
}

void PlayFabManager::onDestroy() {
    // Only the instance that the pointer names clears it, so destroying another one leaves
    // Instance() as it is.
    if (instance_ == this) instance_ = nullptr;
}

void PlayFabManager::start() {
    m_IsLogin = false;
    if (!m_facebook) m_facebook = DurvantFacebookManager::Instance();
    startRoutine(LoginAtStart(), "LoginAtStart");
}

// By the social network's token when its initialisation finds the player logged in, else by the
// device id; without a social-network manager, by the device id at once.
engine::Routine PlayFabManager::LoginAtStart() {
    while (m_facebook && !m_facebook->IsInitialized()) co_await engine::nextFrame();
    // The wait above has no time limit: until the social network reports itself initialised, no
    // login of either kind goes out. The manager is tested again because it may have gone during
    // the wait.
    m_isFacebookLogin = m_facebook && m_facebook->IsLoggedIn();
    if (!m_isFacebookLogin) {
        LoginWithDeviceId();
        co_return;
    }
    co_await engine::nextFrame();
    const std::string graph = engine::services::socialNetwork().graphAddress();
    // A missing picture address becomes an empty text and does not stop the login.
    BindWithFacebook(m_facebook->Token(), m_facebook->UserName(),
                     FacebookUtil::PublicPictureAddress(graph, m_facebook->UserId(), kIconPixels).value_or(""), {});
}

void PlayFabManager::LoginWithDeviceId() {
    engine::Ref<PlayFabManager> self = this;
    leaderboardService().loginWithDeviceId(
        DeviceId(), true,
        [self](const engine::services::LoginResult& result) {
            if (PlayFabManager* manager = self.get()) manager->OnLoginSuccess(result);
        },
        [](const engine::services::ServiceError& error) { engine::logError("Login PlayFab Error = ", error.report); });
}

void PlayFabManager::OnLoginSuccess(const engine::services::LoginResult& result) {
    // This flag opens the gate in update(), PostScore and GetLeaderBoard. The id has to be stored
    // before GetProfile, which sends it.
    m_IsLogin = true;
    m_PlayFabId = result.playerId;
    m_SessionTicket = result.sessionTicket;
    engine::logInfo("Login PlayFab Success! ID = ", m_PlayFabId);
    GetProfile();
    startRoutine(BoardSweep());
}

void PlayFabManager::GetProfile() {
    // When this request fails, OnProfile does not run, so the name and avatar stay as they were
    // and the social manager gets no login data from here.
    engine::Ref<PlayFabManager> self = this;
    leaderboardService().getPlayerProfile(
        m_PlayFabId,
        [self](const engine::services::PlayerProfile& profile) {
            if (PlayFabManager* manager = self.get()) manager->OnProfile(profile);
        },
        [](const engine::services::ServiceError& error) { engine::logError("GetPlayerProfile Failed! Error = ", error.report); });
}

// A player logged in to the social network shows its name and picture on the service; a guest
// without a name gets one made from its id, and "null" for a missing avatar.
void PlayFabManager::OnProfile(const engine::services::PlayerProfile& profile) {
    m_PlayFabName = profile.displayName;
    m_Avatar = profile.avatarUrl;
    const bool facebookLogin = m_facebook && m_facebook->IsLoggedIn();
    if (facebookLogin) {
        // Waits until both the name and the picture are known, and sends only on a difference, so
        // a login with an unchanged profile writes nothing.
        if (!m_FacebookName.empty() && !m_FacebookAvatar.empty() &&
            (m_PlayFabName != m_FacebookName || m_Avatar != m_FacebookAvatar)) {
            m_PlayFabName = m_FacebookName;
            m_Avatar = m_FacebookAvatar;
            SendProfile(m_PlayFabName, m_Avatar, {});
        }
    } else if (!m_PlayFabId.empty()) {
        // Name and avatar are filled in separately; nullopt marks the half that a request leaves
        // out. The text "null" is not empty, so a later profile that carries it triggers no second
        // write.
        if (m_PlayFabName.empty()) {
            m_PlayFabName = GetNameByID(m_PlayFabId);
            SendProfile(m_PlayFabName, std::nullopt, {});
        }
        if (m_Avatar.empty()) {
            m_Avatar = "null";
            SendProfile(std::nullopt, m_Avatar, {});
        }
    }
    // Comes after both branches so that the login data carries the name just settled, not the one
    // the service sent.
    if (QxSocialApiManager* social = QxSocialApiManager::Instance())
        social->SetUserLoginData({m_PlayFabId, m_PlayFabName, m_PlayFabId, 2147483647, QxSocialApiUtils::LoginType::Guest});
}

std::string PlayFabManager::GetNameByID(std::string_view id) {
    // The whole text is lower-cased, prefix included: "AB12CD34EF" keeps its last seven characters
    // and becomes "guest #2cd34ef". An id of seven characters or fewer is used whole.
    std::string name = "Guest #" + std::string(id.substr(id.size() > 7 ? id.size() - 7 : 0));
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// ---- Boards

void PlayFabManager::RequestBoards(int map) {
    // There is one slot, not a queue: a second request made before update() takes the first
    // replaces its location.
    m_missionNeedUpdate = map;
    m_needToUpdateStageLeaderBoard = true;
}

engine::Routine PlayFabManager::BoardSweep() {
    co_await engine::endOfFrame();
    // Requests share one slot, so the sweep waits for each refresh to end before it asks for the
    // next location. The wait after RequestBoards gives update() the chance to raise m_isUpdating;
    // without it the loop could see an idle manager and overwrite the location.
    for (int map = 1; map <= 4; ++map) {
        while (m_isUpdating) co_await engine::nextFrame();
        co_await engine::endOfFrame();
        RequestBoards(map);
        co_await engine::endOfFrame();
    }
}

void PlayFabManager::update() {
    if (m_IsLogin) {
        if (!m_IsAdminInit) {
            m_IsAdminInit = true;
            startRoutine(AdminInit());
        }
        // RefreshBoards ends by lowering the request flag, and this step then marks the manager
        // idle. It stands before the next test so that idle is settled before a new refresh may
        // start.
        if (m_isUpdating && !m_needToUpdateStageLeaderBoard) {
            m_isUpdating = false;
            LogCachedBoards();
        }
        if (!m_isUpdating && m_needToUpdateStageLeaderBoard) {
            // Raised before the routine starts, so the next frame does not start a second refresh
            // for the same request.
            m_isUpdating = true;
            startRoutine(RefreshBoards());
        }
    }
    CheckFacebookLogout();
}

engine::Routine PlayFabManager::AdminInit() { co_await engine::endOfFrame(); }

// Board names and sizes only: the rows hold other players' names.
void PlayFabManager::LogCachedBoards() const {
    for (const auto& [statistic, entries] : m_LB_Around_Cached)
        engine::logDebug("LeaderBoard Near Me - Name = ", statistic, " - ", entries.size(), " rows");
    for (const auto& [statistic, entries] : m_LB_Cached)
        engine::logDebug("LeaderBoard - Name = ", statistic, " - ", entries.size(), " rows");
}

// The around board, then the top board; a failed request leaves an empty board.
engine::Routine PlayFabManager::RefreshBoards() {
    // With no location set, the requests are skipped but the flags are still lowered below;
    // otherwise update() would wait for good.
    if (m_needToUpdateStageLeaderBoard && m_missionNeedUpdate > 0) {
        const std::string statistic = StatisticName(m_missionNeedUpdate);
        for (auto* cache : {&m_LB_Around_Cached, &m_LB_Cached}) {
            // The routine sleeps until store sets this local through a reference, so the second
            // board is asked for only after the first has answered. store tests self before it
            // touches the cache or the local, as an answer may outlive the manager.
            bool answered = false;
            engine::Ref<PlayFabManager> self = this;
            auto store = [self, cache, statistic, &answered](std::vector<Entry> entries) {
                if (!self) return;
                (*cache)[statistic] = std::move(entries);
                answered = true;
            };
            // A failure goes through store as well, or the wait would not end. The empty board it
            // leaves counts as cached, so GetLeaderBoard answers at once with no rows from it
            // instead of taking the time-out.
            auto fail = [store, statistic](const engine::services::ServiceError& error) {
                engine::logError("GetLeaderboard ", statistic, " Failed! Error = ", error.report);
                store({});
            };
            if (cache == &m_LB_Around_Cached)
                leaderboardService().getLeaderboardAroundPlayer(statistic, kAroundRows, store, fail);
            else
                leaderboardService().getLeaderboard(statistic, 0, kTopRows, store, fail);
            while (!answered) co_await engine::nextFrame();
        }
    }
    m_missionNeedUpdate = 0;
    m_needToUpdateStageLeaderBoard = false;
    co_await engine::endOfFrame();
}

void PlayFabManager::PostScore(int map, int score, int level) {
    if (!m_IsLogin) return;
    // Sending does not empty the list, so it is cleared first or the last run's statistics would
    // go out again. PostScore(2, 1500, 7) sends MAP_2 as 1500 and LEVEL as 7.
    ClearLeaderBoard();
    AddBestStageScore(map, score);
    AddLeaderBoard(std::string(kLevelStatistic), level);
    engine::Ref<PlayFabManager> self = this;
    SendLeaderBoardUpdate([self, map](bool) {
        if (PlayFabManager* manager = self.get()) manager->RequestBoards(map);
    });
}

void PlayFabManager::AddLeaderBoard(const std::string& name, int value) { m_LB_Statistics.push_back({name, value}); }

void PlayFabManager::SendLeaderBoardUpdate(std::function<void(bool)> callback) {
    if (!m_IsLogin) {
        engine::logError("PlayFab not Login!!");
        if (callback) callback(false);
        return;
    }
    m_isUpdating = true;
    engine::Ref<PlayFabManager> self = this;
    leaderboardService().updateStatistics(
        m_LB_Statistics,
        [self, callback] {
            // The flag falls before the callback because PostScore's callback requests boards:
            // with both flags up and no refresh running, neither branch of update() would fire.
            if (PlayFabManager* manager = self.get()) manager->m_isUpdating = false;
            if (callback) callback(true);
        },
        [self, callback](const engine::services::ServiceError& error) {
            if (PlayFabManager* manager = self.get()) manager->m_isUpdating = false;
            engine::logError("SendLeaderBoardUpdate Failed! Error = ", error.report);
            if (callback) callback(false);
        });
}

// ---- Rows

void PlayFabManager::GetLeaderBoard(int map, std::function<void()> callBack) {
    if (!m_IsLogin) {
        if (callBack) callBack();
        return;
    }
    if (m_isUpdating) {
        startRoutine(RetryWhenIdle(map, std::move(callBack)));
        return;
    }
    // Cleared only past the two early returns, so a caller turned away there still has the old
    // rows.
    scores.clear();
    const std::string statistic = StatisticName(map);
    if (!m_LB_Cached.contains(statistic)) {
        startRoutine(AnswerTimeOut(std::move(callBack)));  // no rows yet: the time-out answers, once
        return;
    }
    BuildRows(map);
    if (callBack) callBack();
}

void PlayFabManager::BuildRows(int map) {
    // Reads the top board first and then adds those around the player whose id is not listed yet:
    // ten top rows and five around, two of them shared, make 13. Rows are appended, not sorted
    // again. GetLeaderBoard has already checked that the top board exists, so the index below adds
    // no empty one.
    const std::string statistic = StatisticName(map);
    for (const Entry& entry : m_LB_Cached[statistic]) scores.push_back(RowOf(entry));
    if (const auto around = m_LB_Around_Cached.find(statistic); around != m_LB_Around_Cached.end())
        for (const Entry& entry : around->second)
            if (std::ranges::find(scores, entry.playerId, &ScoreData::Id) == scores.end()) scores.push_back(RowOf(entry));
}

PlayFabManager::ScoreData PlayFabManager::RowOf(const Entry& entry) const {
    ScoreData row;
    row.Id = entry.playerId;
    row.Name = entry.displayName.empty() ? GetNameByID(entry.playerId) : entry.displayName;
    row.Country = "US";  // the service names no country: every row reads "US"
    row.Score = entry.statValue;
    // Positions count from 0, ranks from 1: the first entry, at position 0, shows rank 1.
    row.Rank = entry.position + 1;
    const auto& accounts = entry.profile.linkedAccounts;
    // The number of linked accounts decides the type: two or more read as Facebook with the second
    // account's id, a single one as a guest with its own id. With none, LoginTypeId keeps its
    // initial value.
    row.LoginType = accounts.size() > 1 ? QxSocialApiUtils::LoginType::Facebook : QxSocialApiUtils::LoginType::Guest;
    if (!accounts.empty()) row.LoginTypeId = accounts[accounts.size() > 1 ? 1 : 0].platformUserId;
    const auto& statistics = entry.profile.statistics;
    const auto level = std::ranges::find(statistics, kLevelStatistic, &engine::services::StatisticValue::name);
    // A player whose entry carries no LEVEL statistic shows as level 1.
    row.Level = level != statistics.end() ? level->value : 1;
    return row;
}

engine::Routine PlayFabManager::AnswerTimeOut(std::function<void()> callBack) {
    // The callback is taken by value because it must live in the routine across the wait. The
    // caches are not looked at again, so boards that arrive meanwhile do not show in this answer.
    co_await engine::seconds(kAnswerTimeOutSeconds);
    if (callBack) callBack();
}

engine::Routine PlayFabManager::RetryWhenIdle(int map, std::function<void()> callBack) {
    // Still busy after the wait means answering with the rows as they are, not waiting again. If
    // idle, the request starts over and may yet meet a location without a cache, so the answer can
    // take 7.5 + 8 = 15.5 seconds of game time.
    co_await engine::seconds(kBusyRetrySeconds);
    if (m_isUpdating) {
        if (callBack) callBack();
    } else {
        GetLeaderBoard(map, std::move(callBack));
    }
}
