/*
 * Checks the client side of the online services: error texts turned into codes, guest login,
 * progress sent to the back end, and the start of the social network. The guest tests give
 * QxSocialApiManager a scripted transport that writes logins, reads and stores into a record owned
 * by the fixture. The test then plays the server, either through the callback handler kept in that
 * record or by calling the manager's On... methods directly. A login has two steps, credentials
 * and then a data fetch, and IsLoggedIn turns true only after the second. The initialisation tests
 * advance engine frames, because the timeouts they check run on frame time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "core/TimeManager.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/ProfileServices.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/QxSocialApiManager.h"
#include "game/online/QxSocialApiUtils.h"
#include "game/run/RunProfileServices.h"
#include "platform/engine/Files.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/ServicePolling.h"
#include "platform/services/SocialNetwork.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"

namespace {

using QxSocialApiUtils::ErrorCodeUtils::ErrorCode;
using QxSocialApiUtils::ErrorCodeUtils::ErrorStringToErrorCode;
using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::LoginType;

TEST(ErrorCodes, MapTheBackEndsTextsAndLogTheUnknownOnes) {
    const std::pair<const char*, ErrorCode> known[] = {
        {"ok", ErrorCode::Ok},
        {"invalid_token", ErrorCode::InvalidToken},
        {"bad_request", ErrorCode::BadRequest},
        {"invalid_key", ErrorCode::InvalidKey},
        {"too_many_tokens", ErrorCode::TooManyTokens},
        {"bad_bacon", ErrorCode::BadBacon},
        {"max_quota_exceeded", ErrorCode::MaxQuotaExceeded},
        {"message_not_found", ErrorCode::MessageNotFound},
    };
    // Streaming the text names the failing row, as one expectation serves the whole table.
    for (const auto& [text, code] : known) EXPECT_EQ(ErrorStringToErrorCode(text), code) << text;
    testing_support::LogCapture log;
    // The match is case-sensitive: "ok" is a known text, while "OK" falls through to Undefined and
    // is logged.
    EXPECT_EQ(ErrorStringToErrorCode("OK"), ErrorCode::Undefined);
    EXPECT_TRUE(log.contains("Undefined error code for string OK"));
}

using FacebookManager = testing_support::EngineTest;

TEST_F(FacebookManager, IsLoggedInWhileTheSocialNetworkHasALogin) {
    auto& manager = engine.createObject("Facebook").addComponent<DurvantFacebookManager>();
    EXPECT_EQ(DurvantFacebookManager::Instance(), &manager);
    // Compared with the network's own answer instead of a fixed value, so the test holds whichever
    // network is installed.
    EXPECT_EQ(manager.IsLoggedIn(), engine::services::socialNetwork().isLoggedIn());
}

// The back end's transport, scripted: it records the requests and answers none by itself.
class RecordingBackEnd : public QxSocialApiImplementation {
public:
    // Kept apart from the transport because the manager takes ownership of that through a
    // unique_ptr. The record stays with the fixture, so a test can read it without reaching into
    // the manager.
    struct Requests {
        std::vector<std::string> logins;  // "type:token"
        std::vector<std::string> reads;   // "token:user/field"
        // One inner list per StoreData call, so the outer size counts requests and the inner size
        // counts the values in one request.
        std::vector<std::vector<QxSocialApiUtils::DataToStore>> stores;
        std::string apiKey;
        // The callbacks the manager listens on; a test invokes them to play the back end's answer.
        Handler handler;
    };
    explicit RecordingBackEnd(Requests& requests) : requests_(requests) {}
    void Login(std::string_view apiKey, LoginType type, std::string_view token) override {
        requests_.apiKey = apiKey;
        // The enum is written as its number, so a guest login with an empty token reads "2:".
        requests_.logins.push_back(std::to_string(static_cast<int>(type)) + ":" + std::string(token));
    }
    void GetData(std::string_view token, const std::vector<std::string>& fields,
                 const std::vector<std::string>& users) override {
        // One entry per pair of user and field, users outermost: token "kept", user "g-3" and
        // field "level" give "kept:g-3/level".
        for (const auto& user : users)
            for (const auto& field : fields) requests_.reads.push_back(std::string(token) + ":" + user + "/" + field);
    }
    void StoreData(std::string_view, const std::vector<QxSocialApiUtils::DataToStore>& data) override {
        requests_.stores.push_back(data);
    }
    void SetCallbacksHandler(Handler handler) override { requests_.handler = std::move(handler); }
    // The requests from here on leave no trace in the record, so a test that needs one of them
    // must first add a list for it.
    void GetFriends(std::string_view) override {}
    void GetScores(std::string_view, bool, bool, QxSocialApiUtils::ScoreType, std::int64_t, std::string_view,
                   std::string_view) override {}
    void PostScore(std::string_view, std::string_view, std::string_view, std::int64_t, std::string_view,
                   std::string_view) override {}
    void GetData(std::string_view, const std::vector<std::string>&, std::string_view) override {}
    void SendNotification(std::string_view, std::string_view, std::string_view, std::string_view) override {}
    void ListNotifications(std::string_view) override {}
    void ReceiveNotification(std::string_view, std::string_view) override {}
    void DeleteNotification(std::string_view, std::string_view) override {}
    void GetUtcTime(std::string_view) override {}
    void StopAnyWWWRequest() override {}

private:
    Requests& requests_;
};

class GuestLogin : public testing_support::EngineTest {
protected:
    // The data path is pointed at the fixture's temporary folder before the manager exists, so a
    // guest saved by one test is not found by the next.
    void SetUp() override {
        engine::setPersistentDataPath(data.path());
        engine::installSettings(nullptr);
        social = &engine.createObject("Social").addComponent<QxSocialApiManager>();
        social->apiKey = "client-key";
        social->SetImplementation(std::make_unique<RecordingBackEnd>(requests));
    }
    void TearDown() override { engine::installSettings(nullptr); }

    // Builds one player's row as the back end returns it, with numbers as texts. Without a level
    // the value stays default-constructed, which stands for a field that was never stored.
    // Experience is fixed at "250", the figure the tests expect or exceed.
    static QxSocialApiUtils::RetrievedData Stored(const char* user, std::optional<std::string> level) {
        QxSocialApiUtils::DataToStore::Value value;
        if (level) value = *level;
        return {user, {{"level", value, true}, {"experience", std::string("250"), true}}};
    }

    testing_support::TempDir data;
    RecordingBackEnd::Requests requests;
    // Not owned: the component belongs to the engine object created in SetUp.
    QxSocialApiManager* social = nullptr;
};

TEST_F(GuestLogin, ANewGuestIsAskedForStoresLevelOneAndIsLoggedInOnceItsDataIsFetched) {
    social->LoginAsGuest();
    ASSERT_EQ(requests.logins, std::vector<std::string>{"2:"});  // a guest, an empty token
    EXPECT_EQ(requests.apiKey, "client-key");
    EXPECT_FALSE(social->IsLoggedIn());

    // The fields are id, name, token, expiry and login type. From here the manager must use the
    // new token "secret", as the read checked below shows.
    requests.handler->loginSuccessCallback.Invoke({"g-17", "Guest 17", "secret", 1900000000, LoginType::Guest});
    ASSERT_EQ(requests.stores.size(), 1u);
    ASSERT_EQ(requests.stores[0].size(), 1u);
    EXPECT_EQ(requests.stores[0][0].name, "level");
    EXPECT_EQ(requests.stores[0][0].ValueText(), "1");
    EXPECT_TRUE(requests.stores[0][0].isPublic);
    EXPECT_EQ(requests.reads, std::vector<std::string>{"secret:g-17/level"});
    EXPECT_TRUE(LoginData::GuestLoginDataIsSaved());
    EXPECT_FALSE(social->IsLoggedIn());  // until the fetch ends

    // The answer comes through the table the transport was given.
    ASSERT_TRUE(requests.handler);
    // Two rows come back, and the manager must pick the one with its own id: level 7, not 40.
    requests.handler->getDataSuccessCallback.Invoke({Stored("someone-else", "40"), Stored("g-17", "7")});
    EXPECT_TRUE(social->IsLoggedIn());
    EXPECT_EQ(social->lastStoredLevel, 7);
    EXPECT_EQ(social->lastStoredExperience, 250);
    social->StoreData({{"level", 8, true}});
    // The first store was the level 1 sent at login; the second is this one, let through because
    // the player is now logged in.
    EXPECT_EQ(requests.stores.size(), 2u);
}

TEST_F(GuestLogin, ASavedGuestLogsInWithoutARequestAndOnlyItsDataIsAskedFor) {
    // Saved before LoginAsGuest, which looks for a stored guest first and asks the back end for a
    // new one only when there is none.
    LoginData("g-3", "Guest 3", "kept", 1900000000, LoginType::Guest).SaveGuestToPlayerPrefs();
    social->LoginAsGuest();
    EXPECT_TRUE(requests.logins.empty());
    EXPECT_TRUE(requests.stores.empty());
    EXPECT_EQ(requests.reads, std::vector<std::string>{"kept:g-3/level"});
    EXPECT_EQ(social->UserLoginData().Id(), "g-3");
    EXPECT_EQ(social->UserLoginData().Token(), "kept");
    EXPECT_EQ(social->UserLoginData().Expires(), 1900000000);

    // A failed fetch leaves the player logged out, with nothing stored, and nothing goes out.
    social->OnFetchPlayerDataAtLoginFail();
    EXPECT_FALSE(social->IsLoggedIn());
    EXPECT_EQ(social->lastStoredLevel, 0);
    social->StoreData({{"level", 3, true}});
    EXPECT_TRUE(requests.stores.empty());
    // Logging in again logs out first.
    social->OnFetchPlayerDataAtLoginSuccess({Stored("g-3", "2")});
    // The earlier failure is not final: a later successful fetch still completes the login.
    EXPECT_TRUE(social->IsLoggedIn());
    social->LoginAsGuest();
    EXPECT_FALSE(social->IsLoggedIn());
}

TEST_F(GuestLogin, BrokenStoredTextsGiveTheFallbacksAndAFailedLoginClearsIt) {
    LoginData("g-4", "Guest 4", "kept", 5, LoginType::Guest).SaveGuestToPlayerPrefs();
    // Written after the save so that it replaces the valid expiry. A text that is not a number
    // reads back as -1.
    EncryptedPlayerPrefs::SetString("Guest_Expires", "soon");
    EXPECT_EQ(LoginData::LoadPlayerPrefsGuest().Expires(), -1);
    social->LoginAsGuest();
    // Both rows belong to the player: one level is not a number and the other has no value.
    // Neither stops the login, and the level stays at 0.
    social->OnFetchPlayerDataAtLoginSuccess({Stored("g-4", "seven"), Stored("g-4", std::nullopt)});
    EXPECT_TRUE(social->IsLoggedIn());
    EXPECT_EQ(social->lastStoredLevel, 0);

    social->OnLoginFail();
    EXPECT_FALSE(social->IsLoggedIn());
    EXPECT_TRUE(social->UserLoginData().Id().empty());
    // Nothing goes to the back end while logged out.
    social->StoreData({{"level", 3, true}});
    EXPECT_TRUE(requests.stores.empty());
}

// The profile's progress goes to the back end through the run's services: only what exceeds the
// last stored values, as public values.
TEST_F(GuestLogin, TheProfilesProgressIsStoredWhenItExceedsTheLastStoredValues) {
    // Adding the component is what makes ProfileServices::Installed() return something.
    engine.createObject("Services").addComponent<RunProfileServices>();
    ProfileServices* services = ProfileServices::Installed();
    ASSERT_NE(services, nullptr);
    social->LoginAsGuest();
    social->OnLoginSuccess({"g-5", "Guest 5", "t", 1900000000, LoginType::Guest});
    social->OnFetchPlayerDataAtLoginSuccess({Stored("g-5", "4")});  // experience 250
    // Drops what the login itself stored, so the counts below start from zero.
    requests.stores.clear();

    // Level 4 equals the stored one and is left out; experience 300 exceeds 250 and is sent alone.
    services->StoreProgress(4, 300);
    ASSERT_EQ(requests.stores.size(), 1u);
    ASSERT_EQ(requests.stores[0].size(), 1u);
    EXPECT_EQ(requests.stores[0][0].name, "experience");
    EXPECT_EQ(requests.stores[0][0].ValueText(), "300");
    EXPECT_TRUE(requests.stores[0][0].isPublic);
    services->StoreProgress(5, 300);
    ASSERT_EQ(requests.stores.size(), 2u);
    EXPECT_EQ(requests.stores[1][0].name, "level");
    // Nothing is sent, although the transport never confirmed the two stores before. The last
    // stored values therefore move when a value is sent, not when it is acknowledged.
    services->StoreProgress(5, 300);
    EXPECT_EQ(requests.stores.size(), 2u);
}

// Without a transport the guest login goes nowhere: nobody is logged in, as with a back end
// that never answers.
TEST_F(GuestLogin, WithoutATransportNobodyIsLoggedIn) {
    social->SetImplementation(nullptr);
    testing_support::LogCapture log;
    social->LoginAsGuest();
    EXPECT_FALSE(social->IsLoggedIn());
    EXPECT_TRUE(log.contains("no back end"));
}

// A social network that never says it is initialised.
class SilentSocialNetwork : public engine::services::LocalSocialNetwork {
public:
    // Drops the callback, so the caller can only end its wait by its own timeout.
    void initialize(std::function<void()>) override {}
    bool isInitialized() const override { return false; }
};

class StartPageLog : public engine::Component {
public:
    // Registers the private method under its message name, so the test counts the messages that
    // reach the page without a real popup.
    static void describe(auto& c) { c.message("HideLoadingPopup", &StartPageLog::HideLoadingPopup); }
    int hides = 0;

private:
    void HideLoadingPopup() { ++hides; }
};

class FacebookInitialisation : public testing_support::EngineTest {
protected:
    // The time and UI managers and the start page must exist before GoToPage and the later
    // InitFacebook use them. The single frame at the end lets the new components start before a
    // test acts.
    FacebookInitialisation() {
        engine.addSystem(polling);
        engine.createObject("Time").addComponent<TimeManager>();
        ui = &engine.createObject("UI").addComponent<UIManager>();
        auto& page = engine.createObject("StartPage");
        page.addComponent<UIPage>();
        startPage = &page.addComponent<StartPageLog>();
        ui->GoToPage("StartPage");
        facebook = &engine.createObject("Facebook").addComponent<DurvantFacebookManager>();
        frames(1);
    }
    // The engine belongs to the base class and outlives `polling`, so the system has to be removed
    // before that member is destroyed. The installed network is global and would otherwise carry
    // over into the next test.
    ~FacebookInitialisation() override {
        engine.removeSystem(polling);
        engine::services::installSocialNetwork(nullptr);
    }

    engine::services::ServicePolling polling;
    UIManager* ui = nullptr;
    StartPageLog* startPage = nullptr;
    DurvantFacebookManager* facebook = nullptr;
};

TEST_F(FacebookInitialisation, EndsWhenTheNetworkAnswers) {
    engine::services::installSocialNetwork(std::make_unique<engine::services::LocalSocialNetwork>());
    facebook->InitFacebook();
    frames(2);
    EXPECT_TRUE(facebook->IsInitialized());
    EXPECT_FALSE(facebook->IsInitInProgress());
    EXPECT_EQ(startPage->hides, 1);
}

TEST_F(FacebookInitialisation, ANetworkThatNeverAnswersTimesOutAfterFourSecondsAndFailsAgainLater) {
    engine::services::installSocialNetwork(std::make_unique<SilentSocialNetwork>());
    facebook->InitFacebook();
    EXPECT_TRUE(facebook->IsInitInProgress());
    // At 60 frames a second this is 3 s, still inside the limit. The next 65 frames bring it to
    // 245, about 4.08 s, just past the four seconds. The last 120 reach about 6.08 s, beyond the
    // second call at 5.5 s.
    frames(60 * 3);
    EXPECT_TRUE(facebook->IsInitInProgress());
    frames(60 * 1 + 5);
    EXPECT_FALSE(facebook->IsInitInProgress());
    EXPECT_EQ(startPage->hides, 1);
    frames(60 * 2);  // the failure call at 5.5 s hides the popup again
    EXPECT_EQ(startPage->hides, 2);
}

}  // namespace
