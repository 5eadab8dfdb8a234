#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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

    // The keys of managers that wake from now on; the program's --api-key and --hmac-key (or
    // DURVANT_API_KEY and DURVANT_HMAC_KEY) set them, as the server's.
    static void SetDefaultKeys(std::string api, std::string hmac) {
        defaultApiKey_ = std::move(api), defaultHmacKey_ = std::move(hmac);
    }
    static constexpr const char* kBuiltInApiKey = "durvant-client-key";
    static constexpr const char* kBuiltInHmacKey = "durvant-score-key";

    // Client-held keys, the same in every copy of the game: the server is started with them.
    std::string apiKey = defaultApiKey_;    // sent with every login
    std::string hmacKey = defaultHmacKey_;  // signs the posted scores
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

    // ---- Scores, rankings and in-run opponents (QxSocialApiScores.cpp)
    using ScoreData = QxSocialApiUtils::ScoreData;
    using ScoreRequest = QxSocialApiUtils::ScoreRequest;
    static constexpr float kRankingsTimeOutSeconds = 20;  // master time
    static constexpr std::size_t kMaxLevelRows = 50;

    // The rows of the in-run chase and the road markers: the back end's last list while logged
    // in to it, else the leaderboard wrapper's rows (PlayFabManager.scores), else the rows set here.
    const std::vector<ScoreData>& LastRequestedScores() const;
    void SetLastRequestedScores(std::vector<ScoreData> rows) { lastRequestedScores_ = std::move(rows); }
    // The back end's rows for the rankings page once it has been served; none otherwise.
    const std::vector<ScoreData>* RankingPageRows() const;
    // The leaderboard of a location (the pages' index); empty without the display data.
    static std::string LeaderboardOfLocation(int locationIndex);

    // The in-run opponents of a leaderboard: a guest races the three fake friends; a player of a
    // social login races their friends and the top rows, merged with the fake friends.
    void GetScoresForIngame(const std::string& leaderboardId);
    bool ScoresForIngameAreReady() const { return scoresForIngameAreReady_; }
    // The rankings request: the rows, the player's own row, their pictures and levels, then the
    // rankings page's OnRankingsAvailable; abandoned after 20 s. Not logged in: the page is told
    // at once with no levels.
    void GetScoresForRankingPage(const ScoreRequest& request);
    const ScoreRequest& LastRankingPageRequest() const { return lastRankingPageRequest_; }
    // The friends' levels (level plus the fraction of its experience earned) for the rank bar.
    void GetFriendsLevelsForRankBar();
    const std::map<std::string, float>& LastFriendsExperienceData() const { return lastFriendsExperienceData_; }
    // Both parts of that request are in: the levels and the friends' pictures.
    bool FriendsForRankBarReady() const { return friendsRequestForRankBarReady_ && friendsPicturesForRankBarReady_; }
    // Abandons the score requests, their pictures and levels; the in-run opponents are no longer
    // ready. Logins and their token refreshes go on.
    void StopAnyRequest();
    // Sorts the rows by rank, adds the three fake friends, sorts by score and ranks them again.
    static std::vector<ScoreData> MergeScoresWithFakeFriends(std::vector<ScoreData> scores);
    static std::vector<ScoreData> FakeFriends();

    // ---- Friends, stored values, mailbox and pictures. Every request answers its own callbacks,
    // whatever else is in flight.
    using FriendData = QxSocialApiUtils::FriendData;
    using RetrievedData = QxSocialApiUtils::RetrievedData;
    using ReceivedNotification = QxSocialApiUtils::ReceivedNotification;

    // The player's friends who play; the callback says whether the list came (false at once when
    // not logged in).
    void GetFriends(std::function<void(bool)> callback);
    const std::optional<std::vector<FriendData>>& Friends() const { return friends_; }
    // Stored values of the users (the player's own when the list is empty); the answer gets the
    // rows, or none when the request failed.
    void GetData(const std::vector<std::string>& fieldsName, const std::vector<std::string>& userIds,
                 std::function<void(const std::vector<RetrievedData>*)> answer);
    const std::vector<RetrievedData>& LastRetrievedDataList() const { return lastRetrievedDataList_; }
    // A mailbox message to another player; the callback says whether the back end took it.
    void SendNotification(const std::string& recipientId, const std::string& contentType, const std::string& payload,
                          std::function<void(bool)> sent);
    void ReceiveAllNotifications(std::function<void(const std::vector<ReceivedNotification>&)> success,
                                 std::function<void()> failure);
    // One message with its sender's display data: the social network's name and picture of a
    // friend when that network is logged in, else the name received and the default picture.
    void ReceiveSingleNotification(const std::string& messageId, std::function<void(const ReceivedNotification&)> success,
                                   std::function<void()> failure);
    void DeleteNotification(const std::string& messageId);
    const std::vector<ReceivedNotification>& LastReceivedNotifications() const { return lastReceivedNotifications_; }
    const std::optional<ReceivedNotification>& LastDeletedNotification() const { return lastDeletedNotification_; }
    // Fetches the social network's and the sign-in service's pictures of the ids; done follows
    // when both have answered, never after StopAnyRequest.
    void RequestPictures(std::vector<std::string> facebookIds, std::vector<std::string> googleIds,
                         std::function<void()> done);

    int lastStoredLevel = 0;  // the last values handed to the back end
    int lastStoredExperience = 0;

    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    using Slots = QxSocialApiCallbacksHandler;

    void FetchPlayerDataAtLogin();
    // Sends one request whose answer reaches only the table filled here, then gives the
    // transport back the shared table.
    void SendWithOwnSlots(const std::function<void(Slots&)>& fill,
                          const std::function<void(QxSocialApiImplementation&)>& send);
    void FinishSingleNotification(ReceivedNotification message,
                                  const std::function<void(const ReceivedNotification&)>& success);
    using Levels = std::map<std::string, int>;
    void OnGetScoresForRankingPageSuccess(std::uint64_t request, std::vector<ScoreData> scores);
    void RequestRankingPictures(std::uint64_t request);
    engine::Routine RankingsTimeOut(std::uint64_t request);
    engine::Routine GetLevelsForRankingsUserListCoroutine(std::uint64_t request);
    void OnReadyForRankings(const Levels& levels);
    void ReadRankBarLevels(const std::vector<RetrievedData>& rows);
    // A request's answer counts only while no stop or newer request of its kind came since.
    bool Current(std::uint64_t request) const { return request == scoreRequest_ && !requestsWereAborted_; }
    void StartScoreRoutine(engine::Routine routine);
    engine::Routine DownloadPicturesCoroutine(std::vector<std::string> facebookIds, std::vector<std::string> googleIds,
                                              std::function<void()> done);
    void SetDefaultLoginSlots();
    void SetTokenExpirationData(std::int64_t expires);
    void DoTokenExpirationCheck();
    void RequestTokenRefresh();
    engine::Routine RetryTokenRefresh();
    void EndFacebookLoginWait(bool success);
    // A saved guest whose token the back end refuses logs in again with its credential; one
    // the back end no longer knows is dropped and a new guest logged in, once.
    bool ReplaceRejectedSavedGuest();
    void ReplaceSavedGuest();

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
    std::vector<ScoreData> lastRequestedScores_;         // set by hand, without a wrapper
    std::optional<std::vector<ScoreData>> backEndScores_;  // the back end's last list
    bool getsScoresResultBeforeTimeout_ = false;
    bool rankingsServed_ = false;
    bool friendsRequestForRankBarStarted_ = false;
    bool friendsRequestForRankBarReady_ = false;
    bool friendsPicturesForRankBarReady_ = false;
    std::map<std::string, float> lastFriendsExperienceData_;
    std::uint64_t scoreRequest_ = 0;  // the score request in progress
    std::vector<engine::RoutineId> scoreRoutines_;  // time-outs, pictures and levels, stopped together
    std::optional<std::vector<FriendData>> friends_;
    std::vector<RetrievedData> lastRetrievedDataList_;
    std::vector<ReceivedNotification> lastReceivedNotifications_;
    std::optional<ReceivedNotification> lastDeletedNotification_;
    static inline QxSocialApiManager* instance_ = nullptr;
    static inline std::string defaultBackendUrl_;
    static inline std::string defaultApiKey_ = kBuiltInApiKey;
    static inline std::string defaultHmacKey_ = kBuiltInHmacKey;
};
