#include "game/online/PlayFabManager.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "core/Asserts.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/online/QxSocialApiManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

using engine::services::leaderboardService;

namespace {

// The install's own id, made once and kept in the enciphered settings.
std::string DeviceId() {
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
    if (instance_ == this) instance_ = nullptr;
}

void PlayFabManager::start() {
    m_IsLogin = false;
    LoginWithDeviceId();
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
    m_IsLogin = true;
    m_PlayFabId = result.playerId;
    engine::logInfo("Login PlayFab Success! ID = ", m_PlayFabId);
    GetProfile();
    startRoutine(BoardSweep());
}

// A guest without a name gets one made from its id, and "null" for a missing avatar.
void PlayFabManager::GetProfile() {
    engine::Ref<PlayFabManager> self = this;
    leaderboardService().getPlayerProfile(
        m_PlayFabId,
        [self](const engine::services::PlayerProfile& profile) {
            PlayFabManager* manager = self.get();
            if (!manager) return;
            manager->m_PlayFabName = profile.displayName;
            manager->m_Avatar = profile.avatarUrl;
            auto ignore = [](const engine::services::ServiceError&) {};
            if (manager->m_PlayFabName.empty()) {
                manager->m_PlayFabName = GetNameByID(manager->m_PlayFabId);
                leaderboardService().updateDisplayName(manager->m_PlayFabName, {}, [](const auto& error) {
                    engine::logError("UpdateDisplayName Failed! Error = ", error.report);
                });
            }
            if (manager->m_Avatar.empty()) {
                manager->m_Avatar = "null";
                leaderboardService().updateAvatarUrl(manager->m_Avatar, {}, ignore);
            }
            if (QxSocialApiManager* social = QxSocialApiManager::Instance())
                social->SetUserLoginData({manager->m_PlayFabId, manager->m_PlayFabName, manager->m_PlayFabId, 2147483647,
                                          QxSocialApiUtils::LoginType::Guest});
        },
        [](const engine::services::ServiceError& error) { engine::logError("GetPlayerProfile Failed! Error = ", error.report); });
}

std::string PlayFabManager::GetNameByID(std::string_view id) {
    std::string name = "Guest #" + std::string(id.substr(id.size() > 7 ? id.size() - 7 : 0));
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// ---- Boards

void PlayFabManager::RequestBoards(int map) {
    m_missionNeedUpdate = map;
    m_needToUpdateStageLeaderBoard = true;
}

engine::Routine PlayFabManager::BoardSweep() {
    co_await engine::endOfFrame();
    for (int map = 1; map <= 4; ++map) {
        while (m_isUpdating) co_await engine::nextFrame();
        co_await engine::endOfFrame();
        RequestBoards(map);
        co_await engine::endOfFrame();
    }
}

void PlayFabManager::update() {
    if (!m_IsLogin) return;
    if (m_isUpdating && !m_needToUpdateStageLeaderBoard) m_isUpdating = false;
    if (!m_isUpdating && m_needToUpdateStageLeaderBoard) {
        m_isUpdating = true;
        startRoutine(RefreshBoards());
    }
}

// The around board, then the top board; a failed request leaves an empty board.
engine::Routine PlayFabManager::RefreshBoards() {
    if (m_needToUpdateStageLeaderBoard && m_missionNeedUpdate > 0) {
        const std::string statistic = StatisticName(m_missionNeedUpdate);
        for (auto* cache : {&m_LB_Around_Cached, &m_LB_Cached}) {
            bool answered = false;
            engine::Ref<PlayFabManager> self = this;
            auto store = [self, cache, statistic, &answered](std::vector<Entry> entries) {
                if (!self) return;
                (*cache)[statistic] = std::move(entries);
                answered = true;
            };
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
    m_isUpdating = true;
    engine::Ref<PlayFabManager> self = this;
    auto refresh = [self, map] {
        if (PlayFabManager* manager = self.get()) {
            manager->m_isUpdating = false;
            manager->RequestBoards(map);
        }
    };
    leaderboardService().updateStatistics(
        {{StatisticName(map), score}, {std::string(kLevelStatistic), level}}, refresh,
        [refresh](const engine::services::ServiceError& error) {
            engine::logError("SendLeaderBoardUpdate Failed! Error = ", error.report);
            refresh();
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
    row.Country = "unknown_country";  // the service names no country
    row.Score = entry.statValue;
    row.Rank = entry.position + 1;
    const auto& accounts = entry.profile.linkedAccounts;
    row.LoginType = accounts.size() > 1 ? QxSocialApiUtils::LoginType::Facebook : QxSocialApiUtils::LoginType::Guest;
    if (!accounts.empty()) row.LoginTypeId = accounts[accounts.size() > 1 ? 1 : 0].platformUserId;
    const auto& statistics = entry.profile.statistics;
    const auto level = std::ranges::find(statistics, kLevelStatistic, &engine::services::StatisticValue::name);
    row.Level = level != statistics.end() ? level->value : 1;
    return row;
}

engine::Routine PlayFabManager::AnswerTimeOut(std::function<void()> callBack) {
    co_await engine::seconds(kAnswerTimeOutSeconds);
    if (callBack) callBack();
}

engine::Routine PlayFabManager::RetryWhenIdle(int map, std::function<void()> callBack) {
    co_await engine::seconds(kBusyRetrySeconds);
    if (m_isUpdating) {
        if (callBack) callBack();
    } else {
        GetLeaderBoard(map, std::move(callBack));
    }
}
