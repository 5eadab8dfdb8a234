#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/online/QxSocialApiImplementation.h"
#include "game/online/QxSocialApiUtils.h"
#include "platform/engine/Component.h"

// The social back end's manager, kept across scene loads. It logs in (a guest at start-up, saved
// in the enciphered settings), fetches the player's stored level at login and stores values.
// Requests go out through the installed transport; without one they go nowhere and, as with a
// back end that never answers, nobody is logged in.
class QxSocialApiManager : public engine::Component {
public:
    static QxSocialApiManager* Instance() { return instance_; }

    std::string apiKey;                        // scene data: the client key sent with every login
    std::string levelPropertyName = "level";   // the stored values' names
    std::string experiencePropertyName = "experience";

    // Whether the back-end login and the player data fetch have ended.
    bool IsLoggedIn() const { return isLoggedIn_; }
    const QxSocialApiUtils::LoginData& UserLoginData() const { return loginData_; }
    // The leaderboard wrapper names the player it logged in.
    void SetUserLoginData(QxSocialApiUtils::LoginData data) { loginData_ = std::move(data); }
    bool RequestsWereAborted() const { return requestsWereAborted_; }

    // Logs out, then logs in again as the saved guest (no request) or asks for a new guest login.
    void LoginAsGuest();
    // Logs out, then logs in to the back end with the second sign-in's token.
    void LoginWithGoogle(const std::string& googleToken);
    void Logout();
    // Passes the values to the back end while logged in; nothing otherwise.
    void StoreData(const std::vector<QxSocialApiUtils::DataToStore>& data);

    // The transport's answers.
    void OnLoginSuccess(const QxSocialApiUtils::LoginData& data);
    void OnLoginFail();
    void OnFetchPlayerDataAtLoginSuccess(const std::vector<QxSocialApiUtils::RetrievedData>& data);
    void OnFetchPlayerDataAtLoginFail();

    // Installs the transport and hands it the callbacks table.
    void SetImplementation(std::unique_ptr<QxSocialApiImplementation> implementation);
    const std::shared_ptr<QxSocialApiCallbacksHandler>& CallbacksHandler() const { return callbacksHandler_; }

    // The leaderboard wrapper's rows (PlayFabManager.scores); without a wrapper, the rows set here.
    const std::vector<QxSocialApiUtils::ScoreData>& LastRequestedScores() const;
    void SetLastRequestedScores(std::vector<QxSocialApiUtils::ScoreData> rows) { lastRequestedScores_ = std::move(rows); }

    // The in-run opponents of a leaderboard. The back end's own request is not made yet: the list
    // is ready at once and the chase takes the wrapper's rows.
    void GetScoresForIngame(const std::string& leaderboardId);
    bool ScoresForIngameAreReady() const { return scoresForIngameAreReady_; }

    // The rankings page's request. The back end's rankings are not asked for yet: the request
    // fails at once, which has the rankings page, while it is the active page, rebuild its rows
    // from the wrapper's list.
    using ScoreRequest = QxSocialApiUtils::ScoreRequest;
    void GetScoresForRankingPage(const ScoreRequest& request);
    const ScoreRequest& LastRankingPageRequest() const { return lastRankingPageRequest_; }
    // Marks requests aborted; the in-run opponents are no longer ready.
    void StopAnyRequest();

    int lastStoredLevel = 0;  // the last values handed to the back end
    int lastStoredExperience = 0;

    void awake() override;
    void onDestroy() override;

private:
    void FetchPlayerDataAtLogin();

    std::unique_ptr<QxSocialApiImplementation> implementation_;
    std::shared_ptr<QxSocialApiCallbacksHandler> callbacksHandler_ = std::make_shared<QxSocialApiCallbacksHandler>();
    QxSocialApiUtils::LoginData loginData_;
    bool isLoggedIn_ = false;
    bool requestsWereAborted_ = false;
    bool scoresForIngameAreReady_ = false;
    ScoreRequest lastRankingPageRequest_;
    std::vector<QxSocialApiUtils::ScoreData> lastRequestedScores_;
    static inline QxSocialApiManager* instance_ = nullptr;
};
