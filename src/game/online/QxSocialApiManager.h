#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DateTimeManager.h"
#include "game/online/QxSocialApiImplementation.h"
#include "game/online/QxSocialApiUtils.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

// The social back end's manager, kept across scene loads. It logs in (a guest at start-up, saved
// in the enciphered settings), fetches the player's stored level at login, stores values and posts
// the run's distances. With a back-end address it talks HTTP to that back end; without one, or
// while the back end fails, requests go nowhere and nobody is logged in: the game plays offline.
class QxSocialApiManager : public engine::Component {
public:
    static QxSocialApiManager* Instance() { return instance_; }

    // The back end's base address (scheme, host, port) of managers that wake from now on; empty:
    // none. The program's --backend-url sets it.
    static void SetDefaultBackendUrl(std::string url) { defaultBackendUrl_ = std::move(url); }
    static const std::string& DefaultBackendUrl() { return defaultBackendUrl_; }

    // Client-held keys, the same in every copy of the game: the server is started with them.
    std::string apiKey = "durvant-client-key";  // sent with every login
    std::string hmacKey = "durvant-score-key";  // signs the posted scores
    std::string levelPropertyName = "level";   // the stored values' names
    std::string experiencePropertyName = "experience";

    // Whether the back-end login and the player data fetch have ended.
    bool IsLoggedIn() const { return isLoggedIn_; }
    // The player as the screens know them: the leaderboard wrapper names the player it logged in.
    const QxSocialApiUtils::LoginData& UserLoginData() const { return loginData_; }
    void SetUserLoginData(QxSocialApiUtils::LoginData data) {
        loginData_ = std::move(data);
        namedByWrapper_ = true;
    }
    // The back end's own login, whose session token every request carries; the wrapper's naming
    // of the player leaves it as it is.
    const QxSocialApiUtils::LoginData& SessionLoginData() const { return session_; }
    bool RequestsWereAborted() const { return requestsWereAborted_; }

    // Logs out, then logs in again as the saved guest (no request) or asks for a new guest login.
    void LoginAsGuest();
    // Logs out, then logs in to the back end with the second sign-in's token.
    void LoginWithGoogle(const std::string& googleToken);
    // After a social-network login: binds the account through the leaderboard wrapper and logs in
    // to the back end with the network's token, without logging out first. The callback (the last
    // one given wins) hears whether the login and its data fetch ended well; without a back end,
    // true at once: the social network's login it follows is all there is.
    void LoginWithFacebook(const std::string& facebookToken, std::function<void(bool)> additionalCallback = {});
    void Logout();

    // A social-network or sign-in login's token is checked every 300 s of real time and when the
    // application comes back, and logged in again (with the network's token) when it expires
    // within 300 s; a failed refresh is tried again 2 s later, at most 5 times.
    static constexpr int numTokenRefreshRetriesOnFail = 5;
    static constexpr double refreshPeriodInSeconds = 300;
    float tokenRefreshRetriesDelaySeconds = 2;  // game time
    bool ShouldRefreshToken() const { return shouldRefreshToken_; }
    UtcDateTime TokenExpirationDate() const { return tokenExpirationDate_; }
    int TokenRefreshRetries() const { return tokenRefreshRetiresCounter_; }
    void ResetTokenExpirationToNone();
    // Passes the values to the back end while logged in; nothing otherwise.
    void StoreData(const std::vector<QxSocialApiUtils::DataToStore>& data);
    // Posts the score, signed, to the leaderboard while logged in; nothing otherwise.
    void PostScore(const std::string& leaderboard, std::int64_t score, const std::string& country);

    // The transport's answers.
    void OnLoginSuccess(const QxSocialApiUtils::LoginData& data);
    void OnLoginFail();
    void OnFetchPlayerDataAtLoginSuccess(const std::vector<QxSocialApiUtils::RetrievedData>& data);
    void OnFetchPlayerDataAtLoginFail();
    void OnTokenRefreshSuccess(const QxSocialApiUtils::LoginData& data);
    void OnTokenRefreshFail();

    // Installs the transport and hands it the callbacks table.
    void SetImplementation(std::unique_ptr<QxSocialApiImplementation> implementation);
    QxSocialApiImplementation* Implementation() const { return implementation_.get(); }
    // Whether a stored value's name is public: the player's level is.
    bool CheckPublicFields(std::string_view name) const;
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
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    void FetchPlayerDataAtLogin();
    void SetDefaultLoginSlots();
    void SetTokenExpirationData(std::int64_t expires);
    void DoTokenExpirationCheck();
    void RequestTokenRefresh();
    engine::Routine RetryTokenRefresh();
    void EndFacebookLoginWait(bool success);
    // A saved guest the back end no longer knows is dropped and a new guest logged in, once.
    bool ReplaceRejectedSavedGuest();

    std::unique_ptr<QxSocialApiImplementation> implementation_;
    std::shared_ptr<QxSocialApiCallbacksHandler> callbacksHandler_ = std::make_shared<QxSocialApiCallbacksHandler>();
    QxSocialApiUtils::LoginData loginData_;
    QxSocialApiUtils::LoginData session_;
    bool namedByWrapper_ = false;  // the screens' naming of the player stays when the back end answers
    bool isLoggedIn_ = false;
    bool requestsWereAborted_ = false;
    bool scoresForIngameAreReady_ = false;
    bool sessionIsSavedGuest_ = false;  // the session came from the settings, not from the back end
    std::function<void(bool)> additionalFacebookLoginCallback_;
    bool shouldRefreshToken_ = false;
    UtcDateTime tokenExpirationDate_ = minDate;
    double lastTokenCheckRealtimeSinceStartup_ = 0;
    int tokenRefreshRetiresCounter_ = 0;
    ScoreRequest lastRankingPageRequest_;
    std::vector<QxSocialApiUtils::ScoreData> lastRequestedScores_;
    static inline QxSocialApiManager* instance_ = nullptr;
    static inline std::string defaultBackendUrl_;
};
