/*
 * Tests the web client against local servers and temporary files. Requests advance only when the
 * test calls poll(), as a game's frame loop would, while the server answers on its own thread.
 * Most tests start a request, poll through finish() until it is done, and then compare status,
 * error and body. An empty error means success; failures are reported through that text, and where
 * no HTTP answer came at all the status is 0.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "TestServers.h"
#include "platform/web/WebClient.h"

using namespace std::chrono_literals;
using engine::web::RequestOptions;
using engine::web::WebClient;
using engine::web::WebRequest;

// The helpers give up after 5 s by default and return false, so a request that hangs fails its
// test instead of blocking the program. The condition is tested before the first poll, so one that
// already holds returns without polling.
class WebClientTest : public ::testing::Test {
protected:
    TestServer server;
    WebClient client;  // declared last: gone before the server stops

    // Polls as a frame loop would, until the condition holds or time runs out.
    template <class Condition>
    bool pollUntil(Condition condition, std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            client.poll();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    bool finish(const std::shared_ptr<WebRequest>& request) {
        return pollUntil([&] { return request->isDone(); });
    }
};

TEST_F(WebClientTest, GetDeliversStatusBodyAndFullProgress) {
    auto request = client.get(server.url("/hello"));
    // Nothing has been polled yet, so the request cannot have ended.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(finish(request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->text(), "hello");
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(client.runningCount(), 0u);
}

// A 404 is a complete answer, so status and body stay readable beside the error, unlike a failed
// connection.
TEST_F(WebClientTest, NonSuccessStatusIsAnErrorThatKeepsTheBody) {
    auto request = client.get(server.url("/missing"));
    ASSERT_TRUE(finish(request));
    EXPECT_EQ(request->status(), 404);
    EXPECT_EQ(request->error(), "HTTP error 404");
    EXPECT_EQ(request->text(), "nothing here");
}

TEST_F(WebClientTest, ServerThatNeverAnswersTimesOut) {
    SilentServer silent;
    RequestOptions options;
    options.totalTimeout = 200ms;
    const auto started = std::chrono::steady_clock::now();
    auto request = client.get(silent.url(), options);
    ASSERT_TRUE(finish(request));
    // The bound lies well above the 200 ms limit to allow for a slow machine, but below the 5 s
    // after which finish() would give up.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    EXPECT_EQ(request->status(), 0);
}

// A frame loop held up (a long load) leaves a connection silent until the server closes it
// unanswered; the request then goes once more on a new connection, and reaches the server once.
TEST(WebClientRetry, AConnectionTheServerClosedUnansweredIsTriedOnceMore) {
    // The server drops a connection that stays silent for 100 ms; the 400 ms pause below is long
    // enough for that to happen before the next poll.
    TestServer server(100ms);
    WebClient client;
    auto request = client.post(server.url("/count"), "one");
    client.poll();  // the connection is opened, and the frame stops here
    std::this_thread::sleep_for(400ms);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "counted");
    // One post counted, not two: the retry must not repeat a request that the server has already
    // handled.
    EXPECT_EQ(server.postsCounted(), 1);
}

TEST_F(WebClientTest, ClosedPortFailsWithAnError) {
    auto request = client.get(closedPortUrl());
    ASSERT_TRUE(finish(request));
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->status(), 0);
    EXPECT_TRUE(request->body().empty());
}

TEST_F(WebClientTest, LargeBodyArrivesWholeWhileProgressClimbs) {
    auto request = client.get(server.url("/large"));
    // The server holds back the second 2 MiB of 4, so progress can reach one half but not go on to
    // the end until the release.
    ASSERT_TRUE(pollUntil([&] { return request->progress() >= 0.5f; }));
    EXPECT_FALSE(request->isDone());  // the second half is held back
    EXPECT_LT(request->progress(), 1.0f);
    server.releaseLargeBody();
    ASSERT_TRUE(finish(request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->body(), server.largeBody());
    EXPECT_EQ(request->progress(), 1.0f);
}

// The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999. It has to hold for
// streamed, announced and file bodies alike, and a refused request keeps no part of the body. The
// 64 MiB stream against a 256 KiB limit and the never released /large body also show that the
// client does not wait for the end.
TEST_F(WebClientTest, ABodyLongerThanTheRequestsLimitStopsTheTransfer) {
    testing_support::TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before a request reads it.
    std::ofstream(dir / "answer.txt") << std::string(2000, '7');
    const std::string file = "file://" + (dir / "answer.txt").string();
    struct Case {
        std::string url;
        std::size_t maxBodySize;
        bool accepted;
    };
    const Case cases[] = {
        {server.url("/stream/1000"), 1000, true},
        {server.url("/stream/1000"), 999, false},  // no length announced: stopped while it streams
        {server.url("/stream/" + std::to_string(64 << 20)), 256 * 1024, false},  // stopped long before its end
        {server.url("/large"), 64 * 1024, false},  // the announced length is refused
        {server.url("/hello"), 5, true},
        {server.url("/hello"), 0, false},
        {file, 2000, true},
        {file, 1999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " limited to " + std::to_string(c.maxBodySize));
        RequestOptions options;
        options.maxBodySize = c.maxBodySize;
        auto request = client.get(c.url, options);
        ASSERT_TRUE(finish(request));
        if (c.accepted) {
            EXPECT_EQ(request->error(), "");
            // Accepted rows set the limit to the exact body size, so one number serves as both.
            EXPECT_EQ(request->body().size(), c.maxBodySize);
        } else {
            EXPECT_EQ(request->error(), "response body larger than " + std::to_string(c.maxBodySize) + " bytes");
            EXPECT_TRUE(request->body().empty());
        }
    }
}

TEST_F(WebClientTest, PostSendsTheRawBodyAndHeaders) {
    // The text has 12 characters, plus a zero byte and 0xff, which makes 14. The length must be
    // given, since building the string from the literal alone would stop at the zero byte.
    const std::string body = std::string("{\"score\":12}\0\xff", 14);
    auto request = client.post(server.url("/echo"), body, {.headers = {{"X-Token", "abc"}}});
    ASSERT_TRUE(finish(request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "abc|" + body);
}

TEST_F(WebClientTest, ManyRequestsAdvanceTogether) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 40; ++i) requests.push_back(client.get(server.url("/number/" + std::to_string(i))));
    // All forty count as running before the first poll. Each asks for its own number, so an answer
    // delivered to the wrong request would be noticed.
    EXPECT_EQ(client.runningCount(), 40u);
    ASSERT_TRUE(pollUntil([&] { return client.runningCount() == 0; }));
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(requests[i]->error(), "");
        EXPECT_EQ(requests[i]->text(), std::to_string(i));
    }
}

TEST_F(WebClientTest, DroppedRequestStillReachesTheServer) {
    // The returned handle is dropped at once, so the client itself has to keep the request going
    // until it ends.
    client.post(server.url("/count"), "{}");
    ASSERT_TRUE(pollUntil([&] { return client.runningCount() == 0; }));
    EXPECT_EQ(server.postsCounted(), 1);
}

TEST_F(WebClientTest, AbandonedRequestEndsAtOnce) {
    SilentServer silent;
    auto request = client.get(silent.url());
    client.poll();
    // The request is done and carries its error right after this call, but the client's running
    // count is only read after another poll.
    request->abandon();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "request abandoned");
    client.poll();
    EXPECT_EQ(client.runningCount(), 0u);

    auto finished = client.get(server.url("/hello"));
    ASSERT_TRUE(finish(finished));
    finished->abandon();  // too late: the result stays
    EXPECT_EQ(finished->text(), "hello");
}

TEST_F(WebClientTest, ClosingTheClientEndsRunningRequests) {
    SilentServer silent;
    // The client is a temporary that dies at the end of this statement, while the request outlives
    // it. Its destructor must therefore end the request, or whoever waits on it would wait
    // forever.
    auto request = std::make_unique<WebClient>()->get(silent.url());
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "web client closed");
}

TEST_F(WebClientTest, ReadsFileAddresses) {
    testing_support::TempDir dir;
    std::ofstream(dir / "versions.txt") << "42";
    auto present = client.get("file://" + (dir / "versions.txt").string());
    auto absent = client.get("file://" + (dir / "absent.txt").string());
    ASSERT_TRUE(finish(present));
    ASSERT_TRUE(finish(absent));
    EXPECT_EQ(present->error(), "");
    EXPECT_EQ(present->text(), "42");
    EXPECT_FALSE(absent->error().empty());
}

// File addresses work when asked for directly, but an HTTP answer must not lead the client to one.
// The error has to name the scheme, and nothing of the file may reach the body.
TEST_F(WebClientTest, RedirectToALocalFileIsRefused) {
    auto request = client.get(server.url("/to-file"));
    ASSERT_TRUE(finish(request));
    EXPECT_NE(request->error().find("file"), std::string::npos) << request->error();
    EXPECT_TRUE(request->body().empty());
}

TEST_F(WebClientTest, ImageRequestsDecodePicturesAndRejectOtherBodies) {
    auto picture = client.getImage(server.url("/picture.png"));
    auto notPicture = client.getImage(server.url("/hello"));
    ASSERT_TRUE(finish(picture));
    ASSERT_TRUE(finish(notPicture));
    EXPECT_EQ(picture->error(), "");
    ASSERT_TRUE(picture->image());
    EXPECT_EQ(picture->image()->width, 2);
    // The same two pixels the server encoded; the alpha of 128 shows that half-transparent colours
    // come back unchanged.
    EXPECT_EQ(picture->image()->rgba, (engine::codec::Bytes{255, 0, 0, 255, 0, 0, 255, 128}));
    // The transfer itself succeeded with "hello", so this error comes from decoding the body.
    EXPECT_EQ(notPicture->error(), "not a PNG or JPEG image");
    EXPECT_FALSE(notPicture->image());
}
