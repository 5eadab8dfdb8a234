// The HTTP back end: the requests it sends, how it reads the replies, and whole logins, scores,
// values and mailboxes against the local server, all on 127.0.0.1.
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BackEndServers.h"
#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "game/online/HttpQxSocialApiImplementation.h"
#include "game/online/QxSocialApiManager.h"
#include "platform/codec/Hmac.h"
#include "platform/engine/Files.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/web/CurrentWebClient.h"

namespace {

using engine::codec::Json;
using testing_support::LocalServer;
using testing_support::ScriptedServer;
using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::LoginType;
using QxSocialApiUtils::ScoreType;

class Host : public engine::Component {};

class HttpBackEnd : public testing_support::EngineTest {
protected:
    HttpBackEnd() { engine.addSystem(polling); }
    ~HttpBackEnd() override { engine.removeSystem(polling); }

    bool WaitFor(const std::function<bool()>& condition) { return testing_support::WaitInRealTime(engine, condition); }
    std::unique_ptr<HttpQxSocialApiImplementation> Transport(const std::string& url) {
        auto transport = std::make_unique<HttpQxSocialApiImplementation>(host, url);
        transport->SetCallbacksHandler(slots);
        return transport;
    }
    // Names each slot's invocation in `answers`.
    void Record() {
        auto note = [this](std::string what) { return [this, what] { answers.push_back(what); }; };
        slots->loginSuccessCallback.Set([this](const LoginData& data) { login = data, answers.push_back("login"); });
        slots->loginFailCallback.Set(note("login failed"));
        slots->getFriendsSuccessCallback.Set([this](const auto&) { answers.push_back("friends"); });
        slots->getFriendsFailCallback.Set(note("friends failed"));
        slots->getScoresSuccessCallback.Set([this](const auto& rows) { scores = rows, answers.push_back("scores"); });
        slots->getScoresFailCallback.Set(note("scores failed"));
        slots->postScoreSuccessCallback.Set(note("posted"));
        slots->postScoreFailCallback.Set(note("post failed"));
        slots->storeDataSuccessCallback.Set(note("stored"));
        slots->getDataSuccessCallback.Set([this](const auto& rows) { data = rows, answers.push_back("data"); });
        slots->getDataFailCallback.Set(note("data failed"));
        slots->receiveAllNotificationsSuccessCallback.Set([this](const auto& list) {
            messages = list, answers.push_back("messages");
        });
        slots->receiveAllNotificationsFailCallback.Set(note("messages failed"));
        slots->sendNotificationSuccessCallback.Set(note("sent"));
        slots->receiveSingleNotoficationSuccessCallback.Set([this](const auto& one) {
            message = one, answers.push_back("message");
        });
        slots->receiveSingleNotificationFailCallback.Set(note("message failed"));
        slots->deleteNotificationSuccessCallback.Set([this](const auto&) { answers.push_back("deleted"); });
        slots->deleteNotificationFailCallback.Set(note("delete failed"));
        slots->getUtcTimeSuccessCallback.Set([this](const auto& time) { utc = time, answers.push_back("time"); });
        slots->getUtcTimeFailCallback.Set(note("time failed"));
    }
    // Waits for the next answer and returns it.
    std::string NextAnswer() {
        const std::size_t before = answers.size();
        return WaitFor([&] { return answers.size() > before; }) ? answers.back() : "(no answer)";
    }

    engine::web::WebPolling polling;
    Host& host = engine.createObject("Host").addComponent<Host>();
    std::shared_ptr<QxSocialApiCallbacksHandler> slots = std::make_shared<QxSocialApiCallbacksHandler>();
    std::vector<std::string> answers;
    LoginData login;
    std::vector<QxSocialApiUtils::ScoreData> scores;
    std::vector<QxSocialApiUtils::RetrievedData> data;
    std::vector<QxSocialApiUtils::ReceivedNotification> messages;
    QxSocialApiUtils::ReceivedNotification message;
    QxSocialApiCallbacksHandler::UtcTime utc;
};

TEST_F(HttpBackEnd, EachOperationSendsItsCompactBodyToItsPath) {
    ScriptedServer server;
    auto backEnd = Transport(server.url() + "/");
    const std::string bacon = engine::codec::hmacMd5Hex("score-key", "u-1:1250");
    struct Case {
        std::function<void()> call;
        const char* method;
        const char* path;
        std::string body;
        bool sequenced = false;  // a score: its counter and signature come after the body's members
    };
    const std::vector<Case> cases = {
        {[&] { backEnd->Login("k", LoginType::Guest, "ignored"); }, "POST", "user/authenticate", R"({"api_key":"k"})"},
        {[&] { backEnd->Login("k", LoginType::Facebook, "fb"); }, "POST", "user/authenticate",
         R"({"api_key":"k","facebook_token":"fb"})"},
        {[&] { backEnd->Login("k", LoginType::Google, "g"); }, "POST", "user/authenticate",
         R"({"api_key":"k","googleplus_token":"g"})"},
        {[&] { backEnd->GetFriends("t"); }, "POST", "user/friends", R"({"token":"t"})"},
        {[&] { backEnd->GetScores("t", true, false, ScoreType::Weekly, 4, "eu", ""); }, "POST", "scores/retrieve",
         R"({"token":"t","topscores":true,"friends":false,"type":"weekly","spread":4,"country":"all","leaderboard":"eu"})"},
        {[&] { backEnd->GetScores("t", false, true, static_cast<ScoreType>(7), 0, "eu", "PT"); }, "POST",
         "scores/retrieve", R"({"token":"t","topscores":false,"friends":true,"spread":0,"country":"PT","leaderboard":"eu"})"},
        {[&] { backEnd->PostScore("t", "score-key", "u-1", 1250, "eu", ""); }, "POST", "scores/store",
         R"({"token":"t","score":1250,"bacon":")" + bacon + R"(","leaderboard":"eu","country":"current"})", true},
        {[&] { backEnd->PostScore("t", "score-key", "u-1", 1250, "eu", "PT"); }, "POST", "scores/store",
         R"({"token":"t","score":1250,"bacon":")" + bacon + R"(","leaderboard":"eu","country":"PT"})", true},
        {[&] { backEnd->StoreData("t", {{"level", std::int64_t{3}, true}, {"nick", std::string("Zo\xc3\xab"), false}}); },
         "POST", "data/store",
         R"({"token":"t","fields":[{"name":"level","value":3,"public":true},{"name":"nick","value":"Zo\u00eb","public":false}]})"},
        {[&] { backEnd->GetData("t", {}, std::string_view()); }, "POST", "data/retrieve", R"({"token":"t"})"},
        {[&] { backEnd->GetData("t", {"level"}, std::vector<std::string>{"a", "b"}); }, "POST", "data/retrieve",
         R"({"token":"t","fields":["level"],"user_ids":["a","b"]})"},
        {[&] { backEnd->SendNotification("t", "u-2", "gift", "fuel"); }, "POST", "mailbox/send",
         R"({"token":"t","recipient_id":"u-2","content_type":"gift","payload":"fuel"})"},
        {[&] { backEnd->ListNotifications("t"); }, "POST", "mailbox/list", R"({"token":"t"})"},
        {[&] { backEnd->ReceiveNotification("t", "m-1"); }, "POST", "mailbox/retrieve",
         R"({"token":"t","message_id":"m-1","retain":true})"},
        {[&] { backEnd->DeleteNotification("t", "m-1"); }, "POST", "mailbox/retrieve",
         R"({"token":"t","message_id":"m-1","retain":false})"},
        {[&] { backEnd->GetUtcTime("t"); }, "GET", "timestamp", ""},
    };
    std::int64_t lastSeq = 0;
    for (const Case& c : cases) {
        const std::size_t before = server.Requests().size();
        c.call();
        ASSERT_TRUE(WaitFor([&] { return server.Requests().size() > before; })) << c.path;
        const auto request = server.Requests().back();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, std::string("/v1/") + c.path);
        if (!c.sequenced) {
            EXPECT_EQ(request.body, c.body);
            continue;
        }
        Json body = engine::codec::parseJson(request.body).value_or(Json());
        const std::int64_t seq = body.value("seq", std::int64_t{0});
        EXPECT_GT(seq, lastSeq);  // grows from post to post
        lastSeq = seq;
        EXPECT_EQ(body.value("signature", ""), HttpQxSocialApiImplementation::SequencedSignature("score-key", "u-1", "eu", 1250, seq));
        body.erase("seq");
        body.erase("signature");
        EXPECT_EQ(engine::codec::writeJson(body), c.body);
    }
}

TEST_F(HttpBackEnd, RepliesReachTheirSlotsAndEveryOtherReplyFailsWithALogLine) {
    ScriptedServer server;
    auto backEnd = Transport(server.url());
    Record();
    testing_support::LogCapture log;

    server.Answer(R"({"error":"ok","data":{"user_id":"u-1","name":"Ann","token":"s-1","expires":1900000000}})");
    backEnd->Login("k", LoginType::Facebook, "fb");
    ASSERT_EQ(NextAnswer(), "login");
    EXPECT_EQ(login.Id(), "u-1");
    EXPECT_EQ(login.Token(), "s-1");
    EXPECT_EQ(login.Type(), LoginType::Facebook);  // from the request

    server.Answer(R"({"error":"ok","data":[{"user_id":"u-2","name":"Bob","country":"PT","score":90,"rank":1,)"
                  R"("facebook_id":"f-2"},{"user_id":"u-3","name":null,"country":"","score":5,"rank":2}]})");
    backEnd->GetScores("t", true, false, ScoreType::Latest, 1, "eu", "");
    ASSERT_EQ(NextAnswer(), "scores");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].LoginType, LoginType::Facebook);
    EXPECT_EQ(scores[0].LoginTypeId, "f-2");
    EXPECT_EQ(scores[1].LoginType, LoginType::Guest);
    EXPECT_EQ(scores[1].Rank, 2);

    server.Answer(R"({"error":"ok","data":1800000000})");
    backEnd->GetUtcTime("t");
    ASSERT_EQ(NextAnswer(), "time");
    EXPECT_EQ(std::chrono::system_clock::to_time_t(utc), 1800000000);

    // An error code: the failure slot, and one line with the keys and tokens masked.
    server.Answer(R"({"error":"invalid_token","error_list":["token unknown","try again"]})");
    backEnd->Login("secret-key", LoginType::Google, "secret-google");
    ASSERT_EQ(NextAnswer(), "login failed");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "ERROR - user/authenticate - error: invalid_token\nPayload: "
                             R"({"api_key":"***","googleplus_token":"***"})"
                             "\ntoken unknown\ntry again"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;

    struct Case {
        std::string reply;
        int status;
        std::function<void()> call;
        const char* failure;
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {R"({"error":"OK"})", 200, [&] { backEnd->GetFriends("t"); }, "friends failed", "Undefined error code"},
        {"<html>garbage</html>", 200, [&] { backEnd->GetScores("t", true, true, ScoreType::Latest, 0, "eu", ""); },
         "scores failed", "Unreadable response for Api Method: scores/retrieve"},
        {R"({"data":[]})", 200, [&] { backEnd->GetFriends("t"); }, "friends failed", "Unreadable response"},
        {R"({"error":"ok","data":{"user_id":1}})", 200, [&] { backEnd->Login("k", LoginType::Guest, ""); },
         "login failed", "Unreadable response data for Api Method: user/authenticate"},
        {R"({"error":"ok","data":1.5})", 200, [&] { backEnd->GetUtcTime("t"); }, "time failed", "Unreadable response data"},
        {R"({"error":"message_not_found"})", 200, [&] { backEnd->ReceiveNotification("t", "m"); }, "message failed",
         "error: message_not_found"},
        {R"({"error":"message_not_found"})", 200, [&] { backEnd->DeleteNotification("t", "m"); }, "delete failed",
         "error: message_not_found"},
        {R"({"error":"bad_request"})", 500, [&] { backEnd->GetData("t", {}, std::string_view("u")); }, "data failed",
         "Response Error: "},
        {std::string(300 * 1024, ' '), 200, [&] { backEnd->GetFriends("t"); }, "friends failed", "Response Error: "},
    };
    for (const Case& c : cases) {
        log.clear();
        server.Answer(c.reply, c.status);
        c.call();
        EXPECT_EQ(NextAnswer(), c.failure) << c.reply.substr(0, 40);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.logLine)) << c.reply.substr(0, 40);
    }
}

// Accepts connections and never answers.
class SilentSocket {
public:
    SilentSocket() : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        listen(socket_, 4);
    }
    ~SilentSocket() { close(socket_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int socket_;
    int port_ = 0;
};

TEST_F(HttpBackEnd, AServerThatHangsFailsTheRequestAtTheTimeOutAndStoppingOnlyStopsTheReading) {
    SilentSocket silent;
    auto backEnd = Transport(silent.url());
    backEnd->limits.totalTimeout = std::chrono::milliseconds(300);
    Record();
    testing_support::LogCapture log;
    backEnd->ListNotifications("t");
    EXPECT_EQ(NextAnswer(), "messages failed");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Response Error: "));
    backEnd->Login("k", LoginType::Guest, "");
    EXPECT_EQ(NextAnswer(), "login failed");

    ScriptedServer server;
    auto stopped = Transport(server.url());
    stopped->GetFriends("t");
    stopped->StopAnyWWWRequest();
    ASSERT_TRUE(WaitFor([&] { return !server.Requests().empty(); }));  // it still arrives
    frames(30);
    EXPECT_EQ(answers, (std::vector<std::string>{"messages failed", "login failed"}));
}

// A score post whose answer is lost on the way (the connection reset after the server took it)
// is sent once more with the same signed body: the server answers it and takes the score once.
TEST_F(HttpBackEnd, AScorePostWhoseAnswerIsLostIsSentOnceMoreAndTakenOnce) {
    LocalServer local;
    testing_support::LossyProxy proxy(local.port, "/v1/scores/store");
    auto backEnd = Transport(proxy.url());
    Record();
    backEnd->Login("durvant-client-key", LoginType::Guest, "");
    ASSERT_EQ(NextAnswer(), "login");
    backEnd->PostScore(login.Token(), "durvant-score-key", login.Id(), 1500, "leaderboard_eu", "current");
    ASSERT_EQ(NextAnswer(), "posted");
    const auto bodies = proxy.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], bodies[1]);
    ASSERT_EQ(local.store.RankedScores("leaderboard_eu", BoardPeriod::AllTime(), "", 1, 10).size(), 1u);
    backEnd->PostScore(login.Token(), "durvant-score-key", login.Id(), 1600, "leaderboard_eu", "current");
    ASSERT_EQ(NextAnswer(), "posted");  // the counter goes on
    EXPECT_EQ(local.store.RankedScores("leaderboard_eu", BoardPeriod::AllTime(), "", 1, 10).at(0).score, 1600);
}

TEST_F(HttpBackEnd, EveryOperationRoundTripsThroughTheLocalServer) {
    LocalServer local(testing_support::AnnAndBobAreFriends());
    auto backEnd = Transport(local.url());
    backEnd->publicFieldCheck = [](std::string_view name) { return name == "level"; };
    Record();
    backEnd->Login("durvant-client-key", LoginType::Facebook, "t-200");
    ASSERT_EQ(NextAnswer(), "login");
    const LoginData bob = login;
    backEnd->Login("durvant-client-key", LoginType::Facebook, "t-100");
    ASSERT_EQ(NextAnswer(), "login");
    const LoginData ann = login;
    EXPECT_NE(ann.Id(), bob.Id());

    backEnd->StoreData(ann.Token(), {{"level", std::int64_t{12}, true}, {"nick", std::string("Ann"), false}});
    ASSERT_EQ(NextAnswer(), "stored");
    backEnd->GetData(bob.Token(), {}, std::vector<std::string>{ann.Id()});
    ASSERT_EQ(NextAnswer(), "data");
    ASSERT_EQ(data.size(), 1u);
    ASSERT_EQ(data[0].data.size(), 1u);  // Bob sees Ann's public value only
    EXPECT_EQ(data[0].data[0].ValueText(), "12");
    EXPECT_TRUE(data[0].data[0].isPublic);

    backEnd->PostScore(ann.Token(), "durvant-score-key", ann.Id(), 1500, "leaderboard_eu", "current");
    ASSERT_EQ(NextAnswer(), "posted");
    backEnd->PostScore(bob.Token(), "durvant-score-key", ann.Id(), 9999, "leaderboard_eu", "current");
    ASSERT_EQ(NextAnswer(), "post failed");  // signed for another player
    backEnd->PostScore(bob.Token(), "durvant-score-key", bob.Id(), 700, "leaderboard_eu", "current");
    ASSERT_EQ(NextAnswer(), "posted");
    backEnd->GetScores(bob.Token(), true, false, ScoreType::Latest, 9, "leaderboard_eu", "");
    ASSERT_EQ(NextAnswer(), "scores");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].Id, ann.Id());
    EXPECT_EQ(scores[0].Score, 1500);
    EXPECT_EQ(scores[1].Id, bob.Id());
    EXPECT_EQ(scores[1].Rank, 2);

    backEnd->SendNotification(bob.Token(), ann.Id(), "gift", "one fuel");
    ASSERT_EQ(NextAnswer(), "sent");
    backEnd->ListNotifications(ann.Token());
    ASSERT_EQ(NextAnswer(), "messages");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].senderId, bob.Id());
    EXPECT_TRUE(messages[0].payload.empty());
    backEnd->ReceiveNotification(ann.Token(), messages[0].messageId);
    ASSERT_EQ(NextAnswer(), "message");
    EXPECT_EQ(message.payload, "one fuel");
    backEnd->DeleteNotification(bob.Token(), messages[0].messageId);
    ASSERT_EQ(NextAnswer(), "delete failed");  // not Bob's to delete
    backEnd->DeleteNotification(ann.Token(), messages[0].messageId);
    ASSERT_EQ(NextAnswer(), "deleted");

    backEnd->GetFriends("made-up token");
    ASSERT_EQ(NextAnswer(), "friends failed");
    backEnd->GetUtcTime("");
    ASSERT_EQ(NextAnswer(), "time");
    EXPECT_LT(std::chrono::abs(std::chrono::system_clock::now() - utc), std::chrono::seconds(5));
}

}  // namespace
