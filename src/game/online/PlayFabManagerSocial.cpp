// The leaderboard wrapper's social side: the social network's login, its name and avatar on the
// service, the players' pictures, events, and the board lookups.
#include <chrono>
#include <memory>

#include "game/online/DurvantFacebookManager.h"
#include "game/online/FacebookUtil.h"
#include "game/online/PlayFabManager.h"
#include "game/online/SdkFacebookImplementation.h"
#include "platform/engine/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/SocialNetwork.h"
#include "platform/web/CurrentWebClient.h"

using engine::services::leaderboardService;
using engine::services::ServiceError;

void PlayFabManager::TryBindWithFacebook(const std::string& token, const std::string& displayName,
                                         const std::string& avatar, std::function<void(bool)> callback) {
    if (!m_IsLogin) return;
    engine::Ref<PlayFabManager> self = this;
    auto bind = [self, token, displayName, avatar, callback] {
        if (PlayFabManager* manager = self.get()) manager->BindWithFacebook(token, displayName, avatar, callback);
    };
    leaderboardService().linkSocialAccount(
        token, false,
        [bind] {
            engine::logError("LinkFacebookAccount Done!");
            bind();
        },
        [bind](const ServiceError& error) {
            engine::logError("LinkFacebookAccount Error = ", error.report);
            bind();
        });
}

void PlayFabManager::BindWithFacebook(const std::string& token, const std::string& displayName,
                                      const std::string& avatar, std::function<void(bool)> callback) {
    m_FacebookName = displayName;
    m_FacebookAvatar = avatar;
    engine::Ref<PlayFabManager> self = this;
    leaderboardService().loginWithSocialToken(
        token, true,
        [self, callback](const engine::services::LoginResult& result) {
            PlayFabManager* manager = self.get();
            if (!manager) return;
            const bool userChanged = manager->m_PlayFabId.empty() || manager->m_PlayFabId != result.playerId;
            manager->m_IsLogin = true;
            manager->m_PlayFabId = result.playerId;
            manager->m_SessionTicket = result.sessionTicket;
            engine::logInfo("PlayFab BindWithFacebook Success! ID = ", manager->m_PlayFabId);
            if (userChanged) manager->OnUserChanged();
            manager->GetProfile();
            if (callback) callback(true);
        },
        [callback](const ServiceError& error) {
            engine::logError("PlayFab BindWithFacebook Error = ", error.report);
            if (callback) callback(false);
        });
}

void PlayFabManager::OnUserChanged() {
    engine::logInfo("OnUserChanged! ID = ", m_PlayFabId);
    m_LB_Statistics.clear();
    m_LB_Around_Cached.clear();
    m_LB_Cached.clear();
    startRoutine(BoardSweep());
}

// A social-network logout logs in again by the device id.
void PlayFabManager::CheckFacebookLogout() {
    if (!m_facebook) return;
    const bool wasLoggedIn = m_isFacebookLogin;
    m_isFacebookLogin = m_facebook->IsLoggedIn();
    if (wasLoggedIn && !m_isFacebookLogin) startRoutine(LoginAtStart(), "LoginAtStart");
}

void PlayFabManager::SendProfile(std::optional<std::string> displayName, std::optional<std::string> avatarUrl,
                                 std::function<void()> answered) {
    auto waiting = std::make_shared<int>((displayName ? 1 : 0) + (avatarUrl ? 1 : 0));
    auto answer = [waiting, answered] {
        if (--*waiting == 0 && answered) answered();
    };
    if (displayName)
        leaderboardService().updateDisplayName(
            *displayName,
            [answer, name = *displayName] {
                engine::logInfo("UpdateDisplayName = ", name);
                answer();
            },
            [answer](const ServiceError& error) {
                engine::logError("UpdateDisplayName Failed! Error = ", error.report);
                answer();
            });
    if (avatarUrl)
        leaderboardService().updateAvatarUrl(
            *avatarUrl,
            [answer, url = *avatarUrl] {
                engine::logInfo("UpdateAvatarUrl = ", url);
                answer();
            },
            [answer](const ServiceError& error) {
                engine::logError("UpdateAvatarUrl Failed! Error = ", error.report);
                answer();
            });
}

void PlayFabManager::UpdateProfiletToPlayfab(const std::string& displayName, const std::string& avatarUrl,
                                             std::function<void(bool)> callback) {
    startRoutine(UpdateProfileRoutine(displayName, avatarUrl, std::move(callback)));
}

engine::Routine PlayFabManager::UpdateProfileRoutine(std::string displayName, std::string avatarUrl,
                                                     std::function<void(bool)> callback) {
    m_PlayFabName = displayName;
    m_Avatar = avatarUrl;
    auto answered = std::make_shared<bool>(false);
    SendProfile(displayName, avatarUrl, [answered] { *answered = true; });
    while (!*answered) co_await engine::nextFrame();
    if (callback) callback(true);
}

void PlayFabManager::LogEvent(const std::string& eventName, std::vector<std::pair<std::string, std::string>> data) {
    leaderboardService().writePlayerEvent(eventName, std::move(data), std::chrono::system_clock::now(), {},
                                          [](const ServiceError& error) {
                                              engine::logError("LogEvent Failed! Error = ", error.report);
                                          });
}

// ---- Boards and pictures

std::string PlayFabManager::StatisticName(std::string_view format, int map) {
    std::string name(format);
    if (const auto at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, std::to_string(map));
    return name;
}

const std::vector<PlayFabManager::Entry>* PlayFabManager::GetStageLB(std::string_view lbNameFormat, int map,
                                                                     bool total) const {
    const auto& cache = total ? m_LB_Cached : m_LB_Around_Cached;
    const auto found = cache.find(StatisticName(lbNameFormat, map));
    return found == cache.end() ? nullptr : &found->second;
}

void PlayFabManager::GetFbIcon(const std::string& idFB, std::function<void(const engine::render::Sprite&)> callBack) {
    if (!m_IsLogin) return;
    if (pictureByID.Contains(idFB)) {
        if (callBack) callBack(pictureByID.Get(idFB));
        return;
    }
    startRoutine(DownloadIcon(idFB, std::move(callBack)));
}

// The picture's lower-left 58 x 58 pixels, pivot at the centre; a failed download calls nobody.
engine::Routine PlayFabManager::DownloadIcon(std::string idFB,
                                             std::function<void(const engine::render::Sprite&)> callBack) {
    if (!pictureByID.Contains(idFB)) {
        const auto address = FacebookUtil::PublicPictureAddress(engine::services::socialNetwork().graphAddress(), idFB,
                                                                kIconPixels);
        if (!address) {
            engine::logWarning("GetFbIcon: no picture address for that id");
            co_return;
        }
        engine::web::RequestOptions options;
        options.maxBodySize = 1024 * 1024;
        options.totalTimeout = std::chrono::seconds(15);
        auto request = engine::web::webClient().getImage(*address, options);
        co_await engine::done(request);
        if (!request->error().empty() || !request->image()) {
            engine::logWarning("GetFbIcon: the picture did not come: ", engine::clipForLog(request->error()));
            co_return;
        }
        if (!pictureByID.Contains(idFB)) {
            engine::render::Sprite picture = engine::render::Sprite::of(
                std::make_shared<engine::render::Texture>(*request->image()), SdkFacebookImplementation::kPicturePixelsPerUnit);
            picture.rect.width = std::min<float>(picture.rect.width, kIconPixels);
            picture.rect.height = std::min<float>(picture.rect.height, kIconPixels);
            pictureByID.Store(idFB, std::move(picture));
        }
    }
    if (callBack) callBack(pictureByID.Get(idFB));
}
